/*
 * Receives requests on a Unix socket and answers them from another thread's handler. The
 * background thread reads each request into its Peer and moves it to queue_; DispatchPending takes
 * it from there, runs the handler, leaves the result in replies_ and wakes the thread through a
 * pipe to send it. A serial number ties request, peer and reply together, and waiting_ holds the
 * serials somebody still wants answered. queueLock_ guards queue_, replyLock_ guards waiting_ and
 * replies_, and the peers belong to the thread alone. Construction only opens the port; nothing is
 * read before Start.
 */
#include "review/instances/message_comm_receiver.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "review/instances/message_status.h"

namespace vidadi {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kMaxPortName = 127;
constexpr auto kQueueLockWait = std::chrono::milliseconds(3000);
constexpr double kReadSeconds = 5.0;  // a request that takes longer to arrive is dropped
constexpr int kBacklog = 16;
/// Peers served at once; one more ends the one reading longest.
constexpr std::size_t kMaxPeers = 16;
constexpr int kStopPollMs = 100;

int Listen(const std::string& path) {
  if (path.size() > kMaxPortName || !FitsSocketAddress(path)) return -1;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  StSocket socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  if (socket.get() < 0) return -1;
  // A socket file nobody listens on is what a copy that died left.
  if (const StSocket other(ConnectToSocket(path)); other.get() >= 0) return -1;
  // Nobody answered at the path, and bind fails on a name that exists, so a leftover file has to
  // go first.
  unlink(path.c_str());
  // The socket file takes its permissions from the mask at bind; 077 leaves group and others none.
  // The mask is process-wide, so it is restored at once.
  const mode_t before = umask(077);
  const bool bound = bind(socket.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  umask(before);
  if (!bound || listen(socket.get(), kBacklog) != 0) return -1;
  return socket.release();
}

void SendReply(int peer, std::int32_t status, std::uint32_t value) {
  const MessageReply reply{status, value};
  WriteFully(peer, &reply, sizeof reply, DeadlineIn(kMessageSendSeconds));
}

bool MakePipe(StSocket& read, StSocket& write) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return false;
  read = StSocket(ends[0]);
  write = StSocket(ends[1]);
  return true;
}

}  // namespace

/// One connected peer: reading its request, then waiting for the answer.
class CMessageCommReceiver::Peer {
 public:
  explicit Peer(int fd) : fd_(fd), since_(Clock::now()), deadline_(DeadlineIn(kReadSeconds)) {}

  int fd() const { return fd_.get(); }
  // Serial 0 stands for not queued yet, so a queued request must carry a nonzero one.
  bool reading() const { return serial_ == 0; }
  Clock::time_point since() const { return since_; }
  Clock::time_point deadline() const { return deadline_; }
  std::uint64_t serial() const { return serial_; }
  void Queued(std::uint64_t serial) {
    serial_ = serial;
    // The wait for the handler gets a time limit of its own, whatever the reading took.
    deadline_ = DeadlineIn(kMessageReplyWaitSeconds);
  }
  Request& request() { return request_; }

  enum class Step { kMore, kWhole, kEnded };
  /// Reads what arrived. kEnded: the peer went (a probe that only looked)
  /// or sent what does not read; `failure` then says what to answer
  /// (kMessageOK: nothing).
  Step Read(std::int32_t& failure) {
    // got_ counts header and payload together, so a request may arrive in pieces of any size. For
    // a length of 10 it climbs to sizeof header_, then 10 further; at that point `wanted` is 0 and
    // the request is whole. A length of 0 is whole right after the header, without another recv.
    for (;;) {
      std::uint8_t* at = nullptr;
      std::size_t wanted = 0;
      if (got_ < sizeof header_) {
        at = reinterpret_cast<std::uint8_t*>(&header_) + got_;
        wanted = sizeof header_ - got_;
      } else {
        const std::size_t payload = got_ - sizeof header_;
        at = request_.bytes.data() + payload;
        wanted = header_.length - payload;
      }
      if (wanted == 0) return Step::kWhole;
      const ssize_t read = recv(fd_.get(), at, wanted, MSG_DONTWAIT);
      if (read < 0 && errno == EINTR) continue;
      if (read < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return Step::kMore;
      if (read <= 0) {
        failure = got_ == 0 ? kMessageOK : kMessageOther;  // shorter than it said
        return Step::kEnded;
      }
      got_ += static_cast<std::size_t>(read);
      if (got_ == sizeof header_) {
        // Checked before the resize, so a peer's claimed length cannot make it allocate more than
        // kMaxMessageBytes.
        if (header_.magic != kMessageMagic || header_.length > kMaxMessageBytes) {
          failure = kMessageOther;
          return Step::kEnded;
        }
        request_.id = header_.id;
        request_.bytes.resize(header_.length);
      }
    }
  }

 private:
  StSocket fd_;
  Clock::time_point since_;
  Clock::time_point deadline_;
  MessageHeader header_{};
  std::size_t got_ = 0;  // of the header and payload
  Request request_;
  std::uint64_t serial_ = 0;  // once queued
};

CMessageCommReceiver::CMessageCommReceiver(const std::string& path)
    : CMessageComm(path, kMessageReplyWaitSeconds) {
  listener_ = StSocket(Listen(path));
  if (listener_.get() >= 0 &&
      !(MakePipe(stopRead_, stopWrite_) && MakePipe(wakeRead_, wakeWrite_))) {
    // Without both pipes the thread could be neither stopped nor woken, so the port is given up as
    // if Listen had failed.
    listener_ = StSocket();
    unlink(path.c_str());
  }
}

CMessageCommReceiver::~CMessageCommReceiver() {
  // The thread uses the listener, the pipes and the queue, so it has to end before any of them
  // goes.
  if (thread_.joinable()) {
    const char stop = 0;
    (void)!write(stopWrite_.get(), &stop, 1);
    thread_.join();
  }
  if (listener_.get() >= 0) unlink(path().c_str());
  // Drain before the queue goes: nothing left is answered by a handler.
  if (queueLock_.try_lock_for(std::chrono::milliseconds(20000))) {
    queue_.clear();
    queueLock_.unlock();
  }
}

bool CMessageCommReceiver::Start() {
  if (!hasPort() || thread_.joinable()) return hasPort();
  thread_ = std::thread([this] { Run(); });
  return true;
}

void CMessageCommReceiver::Run() {
  std::vector<std::unique_ptr<Peer>> peers;
  for (;;) {
    // Three fixed entries come first, so peer i is found at waits[i + 3]. That holds only while
    // `peers` keeps its size: the loop below empties slots without erasing them, and a new peer is
    // admitted last.
    std::vector<pollfd> waits{
        {listener_.get(), POLLIN, 0}, {stopRead_.get(), POLLIN, 0}, {wakeRead_.get(), POLLIN, 0}};
    Clock::time_point next = Clock::now() + std::chrono::milliseconds(kStopPollMs);
    for (const auto& peer : peers) {
      // With no events asked for, poll still reports a hang-up or error, so a queued peer that
      // leaves is noticed.
      waits.push_back({peer->fd(), static_cast<short>(peer->reading() ? POLLIN : 0), 0});
      next = std::min(next, peer->deadline());
    }
    const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(next - Clock::now());
    // A deadline already past gives a negative wait, which poll would take as no time-out at all;
    // 0 makes it return at once.
    if (poll(waits.data(), waits.size(), static_cast<int>(std::max<long>(wait.count(), 0))) < 0 &&
        errno != EINTR)
      return;
    if (waits[1].revents != 0) return;  // the peers left see their connections go
    if (waits[2].revents != 0) {
      char drained[64];
      // Bytes left in the pipe would make every later poll return immediately. The pipe is
      // non-blocking, so the loop ends once it is empty.
      while (read(wakeRead_.get(), drained, sizeof drained) > 0) {
      }
    }
    for (std::size_t i = 0; i < peers.size(); ++i) {
      Peer& peer = *peers[i];
      if (waits[i + 3].revents == 0) continue;
      if (!peer.reading()) {
        // Gone while its request waits: its answer, when it comes, is dropped.
        const std::lock_guard lock(replyLock_);
        waiting_.erase(peer.serial());
        replies_.erase(peer.serial());
        peers[i].reset();
        continue;
      }
      std::int32_t failure = kMessageOK;
      const Peer::Step step = peer.Read(failure);
      if (step == Peer::Step::kMore) continue;
      if (step == Peer::Step::kEnded) {
        if (failure != kMessageOK) SendReply(peer.fd(), failure, 0);
        peers[i].reset();
      } else if (!Queue(peer)) {
        peers[i].reset();
      }
    }
    std::erase(peers, nullptr);
    AnswerWaiting(peers);
    if ((waits[0].revents & POLLIN) != 0) {
      const int peer = accept4(listener_.get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
      if (peer >= 0) Admit(peers, peer);
    }
  }
}

void CMessageCommReceiver::Admit(std::vector<std::unique_ptr<Peer>>& peers, int fd) {
  StSocket peer(fd);
  if (PeerUserId(peer.get()) != static_cast<long>(getuid())) {
    ++refused_;
    SendReply(peer.get(), kMessageRefusedPeer, 0);
    return;
  }
  if (peers.size() >= kMaxPeers) {
    // The one reading longest makes room: stalled peers never keep a
    // request of the other copy out.
    auto oldest = peers.end();
    // Only peers still reading can be put out; one whose request is queued keeps its place.
    for (auto at = peers.begin(); at != peers.end(); ++at)
      if ((*at)->reading() && (oldest == peers.end() || (*at)->since() < (*oldest)->since()))
        oldest = at;
    if (oldest == peers.end()) {
      SendReply(peer.get(), kMessageReplyWaitTimeout, 0);  // all wait for the main thread
      return;
    }
    SendReply((*oldest)->fd(), kMessageOther, 0);
    peers.erase(oldest);
  }
  peers.push_back(std::make_unique<Peer>(peer.release()));
}

bool CMessageCommReceiver::Queue(Peer& peer) {
  if (!queueLock_.try_lock_for(kQueueLockWait)) {
    SendReply(peer.fd(), kMessageReplyWaitTimeout, 0);
    return false;
  }
  const std::uint64_t serial = nextSerial_++;
  peer.request().serial = serial;
  {
    const std::lock_guard lock(replyLock_);
    waiting_.insert(serial);
  }
  queue_.push_back(std::move(peer.request()));
  queueLock_.unlock();
  peer.Queued(serial);
  return true;
}

void CMessageCommReceiver::AnswerWaiting(std::vector<std::unique_ptr<Peer>>& peers) {
  const Clock::time_point now = Clock::now();
  for (auto& peer : peers) {
    if (peer->reading()) {
      if (peer->deadline() > now) continue;
      SendReply(peer->fd(), kMessageOther, 0);  // it stalled
      peer.reset();
      continue;
    }
    // Stands as the answer when the deadline passes with no reply. A reply that is there replaces
    // it, even after the deadline.
    MessageReply reply{kMessageReplyWaitTimeout, 0};
    {
      const std::lock_guard lock(replyLock_);
      const auto answered = replies_.find(peer->serial());
      if (answered != replies_.end()) {
        reply = answered->second;
        replies_.erase(answered);
      } else if (peer->deadline() > now) {
        continue;
      }
      waiting_.erase(peer->serial());  // a later answer to it is dropped
    }
    SendReply(peer->fd(), reply.status, reply.value);
    peer.reset();
  }
  std::erase(peers, nullptr);
}

// Handles at most one request a call, oldest first. The handler runs with neither lock held, so
// the thread goes on reading and queuing meanwhile. An empty queue returns kMessageOK, the same as
// a request handled with that status.
std::int32_t CMessageCommReceiver::DispatchPending(const Handler& handler) {
  if (!queueLock_.try_lock_for(kQueueLockWait)) return kMessageReplyWaitTimeout;
  if (queue_.empty()) {
    queueLock_.unlock();
    return kMessageOK;
  }
  Request request = std::move(queue_.front());
  queue_.pop_front();
  queueLock_.unlock();
  std::uint32_t value = 0;
  const std::int32_t status =
      handler ? handler(request.id, request.bytes.data(), request.bytes.size(), &value) : 0;
  {
    const std::lock_guard lock(replyLock_);
    // A reply for a peer that has gone would never be collected, so it is not stored.
    if (waiting_.contains(request.serial)) replies_[request.serial] = {status, value};
  }
  // Without this byte the reply could lie until the poll times out, up to kStopPollMs later.
  const char wake = 0;
  (void)!write(wakeWrite_.get(), &wake, 1);  // a full pipe has woken it already
  return status;
}

}  // namespace vidadi
