#pragma once
// CMessageComm: sends a request to the socket of the other running copy and
// waits for its 8-byte reply. The socket lives in the user's private
// runtime folder; one connection carries one request.
//
// Owner: the instance link. Any thread; the link sends from the main
// thread, which blocks up to 5 seconds to deliver and up to the receive
// time-out for the answer.

#include <cstddef>
#include <cstdint>
#include <string>

namespace vidadi {

class CMessageComm {
 public:
  /// A sender to the socket at `path`, with the receive time-out of its
  /// requests in seconds.
  CMessageComm(std::string path, double receiveSeconds);
  virtual ~CMessageComm() = default;
  CMessageComm(const CMessageComm&) = delete;
  CMessageComm& operator=(const CMessageComm&) = delete;

  /// Whether someone listens at the path now (a connection is made and
  /// closed again).
  bool IsValid() const;
  /// Sends the request: 0 when delivered (with `out`: once answered, the
  /// reply's status, its value in *out; without it, once written). kMessageNotConnected when no one
  /// listens; kMessageSendTimeout / kMessageReceiveTimeout when the peer stalls; kMessageTransport
  /// when it went away midway; kMessageBadReply for a reply that is not 8 bytes; kMessageNoMemory
  /// for a payload too large.
  std::int32_t Send(std::uint32_t id, const void* bytes, std::size_t length,
                    std::uint32_t* out) const;
  virtual bool IsReceiver() const { return false; }

  const std::string& path() const { return path_; }

 private:
  std::string path_;
  double receiveSeconds_;
};

}  // namespace vidadi
