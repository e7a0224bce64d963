#include "sync/wire/channel_message.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "net/runtime/pr_exception.h"

namespace vidadi {

CMessage::CMessage() : senderPid(static_cast<std::uint32_t>(getpid())) {}

CMessage::CMessage(std::uint32_t messageType, const char* bytes, std::uint32_t length)
    : CMessage() {
  type = messageType;
  SetPayload(bytes, length);
}

CMessage::CMessage(std::uint32_t messageType, const std::string& text)
    : CMessage(messageType, text.data(), static_cast<std::uint32_t>(text.size())) {}

void CMessage::SetPayload(const char* bytes, std::uint32_t length) {
  payload.assign(bytes, length);
  payloadLength = length;
}

std::string CMessage::Text() const { return std::string(payload.c_str()); }

void WriteFully(int socket, const void* bytes, std::size_t count) {
  const auto* next = static_cast<const char*>(bytes);
  while (count > 0) {
    const ssize_t written = send(socket, next, count, MSG_NOSIGNAL);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) throw CInterruptedExeception();
    next += written;
    count -= static_cast<std::size_t>(written);
  }
}

void ReadFully(int socket, int interruptFd, void* buffer, std::size_t count, int timeoutMs) {
  auto* next = static_cast<char*>(buffer);
  std::size_t done = 0;
  while (done < count) {
    pollfd waits[2] = {{socket, POLLIN, 0}, {interruptFd, POLLIN, 0}};
    const int ready = poll(waits, interruptFd >= 0 ? 2 : 1, timeoutMs);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) throw CMessageException("Error on select for read");
    if (ready == 0) throw CMessageException("no answer within the time limit");
    if (interruptFd >= 0 && (waits[1].revents & POLLIN) != 0) {
      char wake;
      (void)!read(interruptFd, &wake, 1);
      throw CInterruptedExeception();
    }
    const ssize_t got = recv(socket, next + done, count - done, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got > 0) {
      done += static_cast<std::size_t>(got);
      continue;
    }
    if ((got == 0 && done == 0) || errno == ECONNRESET || errno == EIO)
      throw CInterruptedExeception();
    throw CMessageException(got == 0 ? "message cut off by the peer" : "unknown error");
  }
}

void SendMessage(int socket, const CMessage& message) {
  const ChannelMessageHeader header{kChannelMagic, kChannelVersion, message.senderPid, message.type,
                                    message.payloadLength};
  std::string bytes(sizeof header + message.payloadLength, '\0');
  std::memcpy(bytes.data(), &header, sizeof header);
  std::memcpy(bytes.data() + sizeof header, message.payload.data(), message.payloadLength);
  WriteFully(socket, bytes.data(), bytes.size());
}

void ReceiveMessage(int socket, int interruptFd, CMessage& message, int timeoutMs) {
  ChannelMessageHeader header;
  ReadFully(socket, interruptFd, &header, sizeof header, timeoutMs);
  if (header.magic != kChannelMagic) throw CMessageException("Invalid Message Header");
  if (header.version != kChannelVersion) throw CMessageException("Invalid Message Version");
  if (header.payloadLength == 0) return;
  if (header.payloadLength > kMaxPayloadLength)
    throw CMessageException("message of " + std::to_string(header.payloadLength) +
                            " bytes is longer than any the channel carries");
  std::string bytes(header.payloadLength + std::size_t{1}, '\0');
  ReadFully(socket, interruptFd, bytes.data(), header.payloadLength, timeoutMs);
  message.type = header.type;
  message.senderPid = header.senderPid;
  message.payload = std::move(bytes);
  message.payloadLength = header.payloadLength + 1;
}

}  // namespace vidadi
