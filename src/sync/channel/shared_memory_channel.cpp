/*
 * Carries messages over a local stream socket and lets another thread end a blocked read. Connect
 * makes a socket pair and registers it before opening the socket; Receive hands the socket and the
 * pair's read end to the wire code, while Interrupt and the registry's InterruptAll write a byte
 * to the other end. On this base the command side sends one request and takes one answer, and the
 * notification side registers once and then loops over incoming messages. Close undoes what
 * Connect built, also when Connect fails halfway.
 */
#include "sync/channel/shared_memory_channel.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "net/runtime/deferred_init.h"
#include "net/runtime/pr_exception.h"
#include "sync/wire/sync_folder.h"

namespace vidadi {

namespace {

/// Holds a NSPR lock for a scope.
class Held {
 public:
  explicit Held(PRLock* lock) : lock_(lock) { PR_Lock(lock_); }
  ~Held() { PR_Unlock(lock_); }
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;

 private:
  PRLock* lock_;
};

}  // namespace

ChannelInterruptRegistry::ChannelInterruptRegistry() : lock_(PR_NewLock()) {}
ChannelInterruptRegistry::~ChannelInterruptRegistry() { PR_DestroyLock(lock_); }

void ChannelInterruptRegistry::Register(ChannelInterrupter* interrupter) {
  const Held hold(lock_);
  interrupters_.insert(interrupter);
}

void ChannelInterruptRegistry::Unregister(ChannelInterrupter* interrupter) {
  const Held hold(lock_);
  interrupters_.erase(interrupter);
}

void ChannelInterruptRegistry::InterruptAll() {
  const Held hold(lock_);
  // Set before the bytes go out and under the lock Stopped takes, so a listener woken by its byte
  // finds the flag already true.
  stop_ = true;
  for (ChannelInterrupter* interrupter : interrupters_) (void)!write(interrupter->writeEnd, "x", 1);
}

void ChannelInterruptRegistry::Interrupt(ChannelInterrupter* interrupter) {
  const Held hold(lock_);
  // Membership is tested before the pointer is followed, so an interrupter that Close has
  // unregistered is passed over.
  if (interrupters_.count(interrupter) != 0) (void)!write(interrupter->writeEnd, "x", 1);
}

bool ChannelInterruptRegistry::Stopped() {
  const Held hold(lock_);
  return stop_;
}

CSharedMemoryChannel::CSharedMemoryChannel(ChannelInterruptRegistry& registry)
    : registry_(registry), lock_(PR_NewLock()) {}

CSharedMemoryChannel::~CSharedMemoryChannel() {
  Close();
  PR_DestroyLock(lock_);
}

void CSharedMemoryChannel::Connect() {
  if (socket_ >= 0) return;
  int pair[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0)
    throw CMessageException("Problem opening pipe pair");
  interrupter_ = new ChannelInterrupter{&registry_, pair[0], pair[1]};
  registry_.Register(interrupter_);
  const std::string path = Path();
  // The interrupter is registered by now, so a failure has to go through Close, which unregisters
  // it, closes both ends and frees it.
  try {
    MakeDirectories(path);
    socklen_t length = 0;
    const sockaddr_un address = LocalSocketAddress(path, length);
    socket_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket_ < 0) throw CMessageException("unknown error");
    if (connect(socket_, reinterpret_cast<const sockaddr*>(&address), length) != 0) {
      // Saved at once, since later calls may change errno. ENOENT means there is no socket file,
      // ECONNREFUSED a file nobody listens on.
      const int error = errno;
      if (error == ENOENT || error == ECONNREFUSED) throw CMessageNoChannelException();
      throw CMessageException("unknown error");
    }
  } catch (...) {
    Close();
    throw;
  }
}

void CSharedMemoryChannel::Close() {
  const Held hold(lock_);
  if (socket_ >= 0) close(socket_);
  socket_ = -1;
  if (interrupter_ != nullptr) {
    // Comes before the closes and the delete: the registry writes to its members under its own
    // lock, so after this call it can no longer reach the pair.
    registry_.Unregister(interrupter_);
    close(interrupter_->readEnd);
    close(interrupter_->writeEnd);
    delete interrupter_;
    interrupter_ = nullptr;
  }
}

void CSharedMemoryChannel::Send(const CMessage& message) {
  if (socket_ < 0) throw CInterruptedExeception();
  SendMessage(socket_, message);
}

void CSharedMemoryChannel::Receive(CMessage& message, int timeoutMs) {
  if (socket_ < 0) throw CInterruptedExeception();
  ReceiveMessage(socket_, interrupter_ != nullptr ? interrupter_->readEnd : -1, message, timeoutMs);
}

void CSharedMemoryChannel::Interrupt() {
  if (interrupter_ != nullptr) registry_.Interrupt(interrupter_);
}

void CRequestResponseChannel::Request(const CMessage& request, CMessage& response) {
  Send(request);
  try {
    Receive(response, kAnswerLimitMs);
  } catch (const CInterruptedExeception&) {
    // An interruption leaves the channel open; the failures handled below close it.
    throw;
  } catch (const CMessageException& e) {
    // A late answer would be taken for the next command's: start afresh.
    Close();
    // The time limit is told from other failures by its text alone, so this literal has to stay
    // equal to the one thrown on a timeout.
    if (std::string(e.what()) == "no answer within the time limit") throw CInterruptedExeception();
    throw;
  }
}

CCommandChannel::CCommandChannel(ChannelInterruptRegistry& registry)
    : CRequestResponseChannel(registry), path_(CommandSocketPath()) {}

CNotificationChannel::CNotificationChannel(ChannelInterruptRegistry& registry)
    : CSharedMemoryChannel(registry), path_(NotificationSocketPath()) {}

void CNotificationChannel::Listen() {
  try {
    Send(CMessage(kMessageRegistration, kRegisterNotification));
    // Tested between messages only; a Receive that is already waiting is ended by the byte from
    // InterruptAll.
    while (!registry_.Stopped()) {
      CMessage message;
      Receive(message, -1);
      Dispatch(message);
    }
  } catch (const CInterruptedExeception&) {
    // shut down, or the synchronizer went away
  } catch (const CMessageException&) {
    // a damaged message: this channel is given up; the next command reconnects
  }
  Close();
}

}  // namespace vidadi
