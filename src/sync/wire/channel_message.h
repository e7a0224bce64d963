#pragma once
// The wire form of the synchronizer's two channels: a header of five
// 32-bit words in host byte order (both ends run on one machine), then the
// payload, the message text without a NUL. Shared by the plug-in and the
// synchronizer program.

#include <cstdint>
#include <string>

namespace vidadi {

inline constexpr std::uint32_t kChannelMagic = 0xFFFE00FF;
inline constexpr std::uint32_t kChannelVersion = 0x00010000;
/// Type of a command on the command channel.
inline constexpr std::uint32_t kMessageCommand = 1;
/// Type of the one message that opens the notification channel.
inline constexpr std::uint32_t kMessageRegistration = 0;
/// The text of that message.
inline constexpr const char* kRegisterNotification = "RegisterNotification";
/// No message text is this long; a header that claims more is refused
/// before anything is allocated, so a length near 4 GB cannot wrap.
inline constexpr std::uint32_t kMaxPayloadLength = 64u << 20;

struct ChannelMessageHeader {
  std::uint32_t magic = kChannelMagic;
  std::uint32_t version = kChannelVersion;
  std::uint32_t senderPid = 0;
  std::uint32_t type = 0;
  std::uint32_t payloadLength = 0;
};

/// One message in memory. A received message's payload holds the bytes
/// received and one NUL, which payloadLength counts.
class CMessage {
 public:
  /// Type 0, no payload; the sender is this process.
  CMessage();
  CMessage(std::uint32_t type, const char* bytes, std::uint32_t length);
  CMessage(std::uint32_t type, const std::string& text);
  virtual ~CMessage() = default;
  CMessage(const CMessage&) = default;
  CMessage& operator=(const CMessage&) = default;

  void SetPayload(const char* bytes, std::uint32_t length);
  /// The text up to the first NUL.
  std::string Text() const;

  std::uint32_t type = 0;
  std::uint32_t senderPid = 0;
  std::uint32_t payloadLength = 0;
  std::string payload;  // payloadLength bytes
};

/// Writes every byte, going on after short writes and EINTR. Throws
/// CInterruptedExeception when the peer is gone (no SIGPIPE is raised).
void WriteFully(int socket, const void* bytes, std::size_t count);

/// Reads exactly `count` bytes, waiting at most `timeoutMs` (-1: no limit)
/// for each piece. A byte on `interruptFd` (-1: none) wakes the wait and
/// throws CInterruptedExeception; so does the end of the stream before the
/// first byte or a reset. A cut-off message, a time-out or another error
/// throws CMessageException.
void ReadFully(int socket, int interruptFd, void* buffer, std::size_t count, int timeoutMs);

/// The header and the payload, as one write.
void SendMessage(int socket, const CMessage& message);
/// One message into `message` (left as it was for an empty payload).
/// Throws CMessageException "Invalid Message Header" for a wrong magic,
/// "Invalid Message Version" for a wrong version, and a message naming the
/// length for one above kMaxPayloadLength.
void ReceiveMessage(int socket, int interruptFd, CMessage& message, int timeoutMs);

}  // namespace vidadi
