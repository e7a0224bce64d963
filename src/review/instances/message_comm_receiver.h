#pragma once
// CMessageCommReceiver: the listening side of the instance link. A thread
// of its own accepts requests on a socket in the user's private runtime
// folder, refuses peers of another user (SO_PEERCRED), reads the requests
// of several peers side by side (each within 5 seconds and 64 KiB, so one
// that stalls holds up no other), queues each whole one and waits up to 5
// seconds for the main thread to answer it through DispatchPending; the
// sender gets that answer, or the wait's time-out.
//
// Owner: the instance link. Construction and destruction on the main
// thread; DispatchPending on the main thread only.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "review/instances/message_comm.h"
#include "review/instances/message_status.h"
#include "review/instances/socket_io.h"

namespace vidadi {

class CMessageCommReceiver : public CMessageComm {
 public:
  /// Answers a request: the status that goes back, the value through `out`.
  using Handler = std::function<std::int32_t(std::uint32_t id, const std::uint8_t* bytes,
                                             std::size_t length, std::uint32_t* out)>;

  /// Listens at `path` (a name of at most 127 characters that fits a
  /// socket address); hasPort() says whether it could.
  explicit CMessageCommReceiver(const std::string& path);
  /// Stops the thread, removes the socket and drops what is still queued
  /// without answering it (the senders see the connection go).
  ~CMessageCommReceiver() override;

  bool IsReceiver() const override { return true; }
  bool hasPort() const { return listener_.get() >= 0; }
  /// Starts the receiving thread; false without a port.
  bool Start();
  /// Answers at most one queued request with the handler (none: status 0,
  /// value 0). Answers the handler's status, or kMessageOK with nothing
  /// queued.
  std::int32_t DispatchPending(const Handler& handler);

 private:
  struct Request {
    std::uint64_t serial;
    std::uint32_t id;
    std::vector<std::uint8_t> bytes;
  };

  class Peer;

  void Run();
  /// Takes a new peer in, making room when too many are connected.
  void Admit(std::vector<std::unique_ptr<Peer>>& peers, int fd);
  /// Queues a peer's whole request for the main thread; false (the peer
  /// answered) when the queue could not be had.
  bool Queue(Peer& peer);
  /// Answers the peers whose answer came or whose wait is over.
  void AnswerWaiting(std::vector<std::unique_ptr<Peer>>& peers);

  StSocket listener_;
  StSocket stopRead_, stopWrite_;
  StSocket wakeRead_, wakeWrite_;  // an answer came from the main thread
  std::thread thread_;
  std::timed_mutex queueLock_;
  std::deque<Request> queue_;
  std::uint64_t nextSerial_ = 1;

  std::mutex replyLock_;
  std::set<std::uint64_t> waiting_;                // serials whose senders still wait
  std::map<std::uint64_t, MessageReply> replies_;  // answers not yet sent
  std::size_t refused_ = 0;
};

}  // namespace vidadi
