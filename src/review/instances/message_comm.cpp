#include "review/instances/message_comm.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "review/instances/message_status.h"
#include "review/instances/socket_io.h"

namespace vidadi {

CMessageComm::CMessageComm(std::string path, double receiveSeconds)
    : path_(std::move(path)), receiveSeconds_(receiveSeconds) {}

bool CMessageComm::IsValid() const {
  const StSocket socket(ConnectToSocket(path_));
  return socket.get() >= 0;
}

std::int32_t CMessageComm::Send(std::uint32_t id, const void* bytes, std::size_t length,
                                std::uint32_t* out) const {
  if (length > kMaxMessageBytes) return kMessageNoMemory;
  const StSocket socket(ConnectToSocket(path_));
  if (socket.get() < 0) return kMessageNotConnected;
  const MessageHeader header{kMessageMagic, id, static_cast<std::uint32_t>(length)};
  const auto sendBy = DeadlineIn(kMessageSendSeconds);
  IoResult sent = WriteFully(socket.get(), &header, sizeof header, sendBy);
  if (sent == IoResult::kDone && length > 0) sent = WriteFully(socket.get(), bytes, length, sendBy);
  if (sent == IoResult::kTimedOut) return kMessageSendTimeout;
  if (sent != IoResult::kDone) return kMessageNotConnected;
  // A request without a reply is delivered once written: the sender does
  // not wait for the other copy's main thread (a copy that quits never does).
  if (out == nullptr) return kMessageOK;
  MessageReply reply{};
  std::size_t got = 0;
  const IoResult read =
      ReadUpTo(socket.get(), &reply, sizeof reply, DeadlineIn(receiveSeconds_), got);
  if (read == IoResult::kTimedOut) return kMessageReceiveTimeout;
  if (read == IoResult::kFailed) return kMessageTransport;
  // One byte more tells a longer reply apart from a whole one.
  char extra = 0;
  std::size_t more = 0;
  if (got == sizeof reply) ReadUpTo(socket.get(), &extra, 1, DeadlineIn(0.2), more);
  if (got != sizeof reply || more != 0) return kMessageBadReply;
  *out = reply.value;
  return reply.status;
}

}  // namespace vidadi
