#pragma once
// The answers of a request between two running copies of the program, and
// the few things both sides of the socket agree on.

#include <cstdint>

namespace vidadi {

inline constexpr std::int32_t kMessageOK = 0;
inline constexpr std::int32_t kMessageNotConnected = -3256;  // no listener, or it went away
inline constexpr std::int32_t kMessageNoMemory = -108;       // the request could not be made
inline constexpr std::int32_t kMessageBadReply = -3159;      // a reply not of 8 bytes
inline constexpr std::int32_t kMessageTransport = -3204;     // the connection failed midway
inline constexpr std::int32_t kMessageReceiveTimeout = -3259;
inline constexpr std::int32_t kMessageSendTimeout = -3270;
inline constexpr std::int32_t kMessageOther = -50;  // a request that does not read
inline constexpr std::int32_t kMessageNoReceiver = -3202;
inline constexpr std::int32_t kMessageNotReceiving = -3244;  // dispatch on a sender
/// The receiver gave up waiting for its main thread to answer.
inline constexpr std::int32_t kMessageReplyWaitTimeout = -29291;
/// A peer of another user: refused before its request is read.
inline constexpr std::int32_t kMessageRefusedPeer = -5000;

/// Seconds a sender waits to deliver a request.
inline constexpr double kMessageSendSeconds = 5.0;
/// Seconds the receiver waits for its main thread's answer.
inline constexpr double kMessageReplyWaitSeconds = 5.0;
/// The largest request payload a receiver reads.
inline constexpr std::uint32_t kMaxMessageBytes = 64 * 1024;

/// The first word of every request.
inline constexpr std::uint32_t kMessageMagic = 0x56494D31;  // "VIM1"

/// A request on the wire: this header (host byte order), then `length`
/// payload bytes. The reply is 8 bytes: status, then value.
struct MessageHeader {
  std::uint32_t magic;
  std::uint32_t id;
  std::uint32_t length;
};

struct MessageReply {
  std::int32_t status;
  std::uint32_t value;
};

}  // namespace vidadi
