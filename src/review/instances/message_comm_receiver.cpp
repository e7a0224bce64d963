#include "review/instances/message_comm_receiver.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include "review/instances/message_status.h"

namespace vidadi {

namespace {

constexpr std::size_t kMaxPortName = 127;
constexpr auto kQueueLockWait = std::chrono::milliseconds(3000);
constexpr double kReadSeconds = 5.0;  // a request that takes longer to arrive is dropped
constexpr int kBacklog = 4;

int Listen(const std::string& path) {
  if (path.size() > kMaxPortName || !FitsSocketAddress(path)) return -1;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  StSocket socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  if (socket.get() < 0) return -1;
  // A socket file nobody listens on is what a copy that died left.
  if (const StSocket other(ConnectToSocket(path)); other.get() >= 0) return -1;
  unlink(path.c_str());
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

}  // namespace

CMessageCommReceiver::CMessageCommReceiver(const std::string& path)
    : CMessageComm(path, kMessageReplyWaitSeconds) {
  listener_ = StSocket(Listen(path));
  int pipeEnds[2];
  if (listener_.get() >= 0 && pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) == 0) {
    stopRead_ = StSocket(pipeEnds[0]);
    stopWrite_ = StSocket(pipeEnds[1]);
  } else if (listener_.get() >= 0) {
    listener_ = StSocket();
    unlink(path.c_str());
  }
}

CMessageCommReceiver::~CMessageCommReceiver() {
  {
    const std::lock_guard lock(replyLock_);
    stopping_ = true;
  }
  replied_.notify_all();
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
  for (;;) {
    pollfd waits[2] = {{listener_.get(), POLLIN, 0}, {stopRead_.get(), POLLIN, 0}};
    if (poll(waits, 2, 100) < 0 && errno != EINTR) return;
    if (waits[1].revents != 0) return;
    if ((waits[0].revents & POLLIN) == 0) continue;
    StSocket peer(accept4(listener_.get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
    if (peer.get() >= 0) Serve(peer.get());
  }
}

bool CMessageCommReceiver::ReadRequest(int peer, Request& request, std::int32_t& failure) {
  const SocketDeadline deadline = DeadlineIn(kReadSeconds);
  MessageHeader header{};
  std::size_t got = 0;
  if (ReadUpTo(peer, &header, sizeof header, deadline, got) != IoResult::kDone ||
      got != sizeof header) {
    failure = got == 0 ? kMessageOK : kMessageOther;  // none: a probe that only looked
    return false;
  }
  if (header.magic != kMessageMagic || header.length > kMaxMessageBytes) {
    failure = kMessageOther;
    return false;
  }
  request.id = header.id;
  request.bytes.resize(header.length);
  if (header.length > 0 &&
      (ReadUpTo(peer, request.bytes.data(), header.length, deadline, got) != IoResult::kDone ||
       got != header.length)) {
    failure = kMessageOther;  // shorter than it said, or it stalled
    return false;
  }
  return true;
}

void CMessageCommReceiver::Serve(int peer) {
  if (PeerUserId(peer) != static_cast<long>(getuid())) {
    ++refused_;
    SendReply(peer, kMessageRefusedPeer, 0);
    return;
  }
  Request request;
  std::int32_t failure = kMessageOK;
  if (!ReadRequest(peer, request, failure)) {
    if (failure != kMessageOK) SendReply(peer, failure, 0);
    return;
  }
  if (!queueLock_.try_lock_for(kQueueLockWait)) {
    SendReply(peer, kMessageReplyWaitTimeout, 0);
    return;
  }
  request.serial = nextSerial_++;
  const std::uint64_t serial = request.serial;
  queue_.push_back(std::move(request));
  queueLock_.unlock();

  std::unique_lock lock(replyLock_);
  waitingFor_ = serial;
  haveReply_ = false;
  const bool answered =
      replied_.wait_for(lock, std::chrono::duration<double>(kMessageReplyWaitSeconds),
                        [this] { return haveReply_ || stopping_; });
  waitingFor_ = 0;  // a later answer to this request is dropped
  const MessageReply reply =
      answered && haveReply_ ? reply_ : MessageReply{kMessageReplyWaitTimeout, 0};
  lock.unlock();
  SendReply(peer, reply.status, reply.value);
}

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
    if (waitingFor_ == request.serial) {
      reply_ = {status, value};
      haveReply_ = true;
    }
  }
  replied_.notify_all();
  return status;
}

}  // namespace vidadi
