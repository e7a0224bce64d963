/*
 * Passes files and links from a later start to the running program over a Unix stream socket, and
 * holds both ends of it. An item travels as a four-byte length in the machine's byte order and
 * then its bytes; a zero length ends the hand-over, and one letter answers it, with a reason after
 * a refusal. HandOverToRunningCopy sends under a single deadline, while LinkListener runs Serve on
 * a thread that polls the socket, a stop pipe and the peers. Both ends find the socket through
 * PrivateRuntimeFolder.
 */
#include "host/app/link_handover.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "host/commands/command_links.h"

namespace verdant {

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kSocketName = "links";
constexpr char kTaken = 'k';       // the answer for items that were taken
constexpr char kRefused = 'n';     // for a hand-over refused; its reason follows
constexpr std::uint32_t kEnd = 0;  // the length that ends a hand-over
constexpr std::size_t kMaxReason = 512;
constexpr std::size_t kReadBlock = 64 * 1024;

std::string Errno(const std::string& what) { return what + ": " + std::strerror(errno); }

/// A descriptor closed when it goes.
class StFd {
 public:
  // Owns the descriptor, -1 standing for none; release() gives it up, so the destructor then
  // closes nothing.
  explicit StFd(int fd = -1) : fd_(fd) {}
  ~StFd() {
    if (fd_ >= 0) close(fd_);
  }
  StFd(const StFd&) = delete;
  StFd& operator=(const StFd&) = delete;
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

bool FillAddress(const std::filesystem::path& path, sockaddr_un& address) {
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  const std::string text = path.string();
  // The terminating zero must fit too: of Linux's 108 bytes of sun_path a path may take 107.
  if (text.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
  return true;
}

int MillisecondsUntil(Clock::time_point deadline) {
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  // A deadline already past gives 0, so poll() only looks and returns at once; one further off
  // than a minute is cut to 60000.
  return static_cast<int>(std::clamp<long long>(left, 0, 60 * 1000));
}

/// Waits for the descriptor; false once the deadline passed or it failed.
bool WaitFor(int fd, short events, Clock::time_point deadline) {
  for (;;) {
    pollfd wait{fd, events, 0};
    const int ready = poll(&wait, 1, MillisecondsUntil(deadline));
    // An error or a hang-up counts as ready too; the send or recv that follows meets it.
    if (ready > 0) return true;
    if (ready == 0 || errno != EINTR) return false;
  }
}

bool WriteAll(int fd, const void* data, std::size_t size, Clock::time_point deadline) {
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    // MSG_NOSIGNAL turns a peer that went into an error instead of a SIGPIPE that would end the
    // program. MSG_DONTWAIT leaves the waiting to WaitFor, which keeps the deadline.
    const ssize_t written = send(fd, bytes, size, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (written > 0) {
      bytes += written;
      size -= static_cast<std::size_t>(written);
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!WaitFor(fd, POLLOUT, deadline)) return false;
    } else {
      return false;
    }
  }
  return true;
}

/// Reads what comes until the peer closes, the deadline or `limit` bytes.
std::string ReadAnswer(int fd, Clock::time_point deadline, std::size_t limit) {
  std::string answer;
  char block[256];
  while (answer.size() < limit) {
    const ssize_t got =
        recv(fd, block, std::min(sizeof block, limit - answer.size()), MSG_DONTWAIT);
    if (got > 0) {
      answer.append(block, static_cast<std::size_t>(got));
    } else if (got < 0 && errno == EINTR) {
      continue;
    } else if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!WaitFor(fd, POLLIN, deadline)) break;
    } else {
      break;
    }
  }
  return answer;
}

/// Connects to the listening program; -1 when none listens there.
int Connect(const std::filesystem::path& path) {
  sockaddr_un address;
  // A path too long for a socket counts as nobody listening.
  if (!FillAddress(path, address)) return -1;
  StFd fd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  if (fd.get() < 0) return -1;
  if (connect(fd.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return -1;
  return fd.release();
}

bool SameUser(int peer) {
  ucred credentials{};
  socklen_t size = sizeof credentials;
  // The kernel filled in these credentials when the peer connected, so the peer has no say in
  // them. If they cannot be read, the answer is no.
  return getsockopt(peer, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 &&
         credentials.uid == getuid();
}

/// Tells a peer it was refused, as far as its socket takes it at once.
void Refuse(int fd, const std::string& why) {
  // At most 1 + 512 bytes, which is just what HandOverToRunningCopy is ready to read.
  const std::string answer = kRefused + why.substr(0, kMaxReason);
  (void)!send(fd, answer.data(), answer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
}

}  // namespace

/// One hand-over being read: its items so far, its bounds.
class LinkListener::Peer {
 public:
  explicit Peer(int fd) : fd_(fd), since_(Clock::now()) {}

  int fd() const { return fd_.get(); }
  // Counted from the accept and never extended, so a peer that sends a byte now and then still
  // runs out of time.
  Clock::time_point deadline() const { return since_ + kHandOverTime; }
  Clock::time_point since() const { return since_; }

  enum class Step { kMore, kWhole, kEnded };
  /// Reads what has arrived. kWhole once the end came (items() holds the
  /// hand-over); kEnded when the peer went, or broke a bound (it was told).
  Step Read() {
    for (;;) {
      char block[kReadBlock];
      // Never asks for more than the current length or item still lacks: for an item of 10 bytes
      // first 4, then 14 - 4 = 10. So pending_ holds nothing of the next item, and Take() may
      // clear it whole. The count is never 0 either, so a recv of 0 means that the peer closed.
      const std::size_t wanted = std::min(kReadBlock, Needed());
      const ssize_t got = recv(fd_.get(), block, wanted, MSG_DONTWAIT);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return Step::kMore;
      if (got <= 0) return Step::kEnded;  // gone before its end: nothing is opened
      pending_.append(block, static_cast<std::size_t>(got));
      if (const Step step = Take(); step != Step::kMore) return step;
    }
  }

  std::vector<std::string>& items() { return items_; }

 private:
  /// Bytes still to come for the length or the item being read.
  std::size_t Needed() const {
    if (pending_.size() < sizeof(std::uint32_t)) return sizeof(std::uint32_t) - pending_.size();
    return sizeof(std::uint32_t) + length_ - pending_.size();
  }

  // Moves the item in pending_ to items_ once it is complete. The bounds are checked as soon as
  // the length is known, before any of the item's bytes are read.
  Step Take() {
    while (pending_.size() >= sizeof(std::uint32_t)) {
      std::memcpy(&length_, pending_.data(), sizeof length_);
      if (length_ == kEnd) return Step::kWhole;
      if (length_ > kMaxCommandLinkBytes)
        return Refused("a link or file name of more than " + std::to_string(kMaxCommandLinkBytes) +
                       " bytes");
      // Items come one at a time, so equality is enough: the length of the 257th is refused.
      if (items_.size() == kMaxHandOverItems)
        return Refused("more than " + std::to_string(kMaxHandOverItems) + " links and files");
      if (bytes_ + length_ > kMaxHandOverBytes)
        return Refused("links and files of more than " + std::to_string(kMaxHandOverBytes) +
                       " bytes");
      if (pending_.size() < sizeof(std::uint32_t) + length_) return Step::kMore;
      items_.emplace_back(pending_, sizeof(std::uint32_t), length_);
      bytes_ += length_;
      pending_.clear();
      length_ = 0;
    }
    return Step::kMore;
  }

  // The peer gets the reason here; kEnded then makes Serve drop it without delivering the items
  // read so far.
  Step Refused(const std::string& why) {
    Refuse(fd_.get(), "the hand-over has " + why);
    return Step::kEnded;
  }

  StFd fd_;
  Clock::time_point since_;
  std::string pending_;  // the length and the item being read
  std::uint32_t length_ = 0;
  std::size_t bytes_ = 0;
  std::vector<std::string> items_;
};

std::filesystem::path PrivateRuntimeFolder(std::string& why) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  // A value that is not an absolute path is passed over; user 1000 then gets /tmp/verdant-1000.
  const std::filesystem::path folder =
      runtime != nullptr && *runtime == '/'
          ? std::filesystem::path(runtime) / "verdant"
          : std::filesystem::path("/tmp") / ("verdant-" + std::to_string(getuid()));
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    why = Errno("cannot make the folder " + folder.string());
    return {};
  }
  struct stat info {};
  // lstat does not follow a symbolic link, so a link under this name fails the folder test below.
  // In /tmp another user could have made the name first, hence the test of the owner too.
  if (lstat(folder.c_str(), &info) != 0) {
    why = Errno("cannot read the folder " + folder.string());
    return {};
  }
  if (!S_ISDIR(info.st_mode) || info.st_uid != getuid()) {
    why = folder.string() + " is not a folder of this user";
    return {};
  }
  // Takes away what group and others may do: 0755 & 077 leaves 055, so the mode is set to 0700.
  if ((info.st_mode & 077) != 0 && chmod(folder.c_str(), 0700) != 0) {
    why = Errno("cannot make " + folder.string() + " private");
    return {};
  }
  return folder;
}

bool HandOverToRunningCopy(const std::vector<std::string>& items, std::string& why) {
  // PrivateRuntimeFolder writes `why` only on failure. An old text left here would turn "nobody
  // listens" into an error for the caller.
  why.clear();
  const std::filesystem::path folder = PrivateRuntimeFolder(why);
  if (folder.empty()) return false;
  const StFd fd(Connect(folder / kSocketName));
  if (fd.get() < 0) return false;  // nobody listens: this start opens them
  // One deadline covers the writing and the wait for the answer together.
  const Clock::time_point deadline = Clock::now() + kHandOverTime;
  bool sent = true;
  for (const std::string& item : items) {
    const auto size = static_cast<std::uint32_t>(item.size());
    sent = WriteAll(fd.get(), &size, sizeof size, deadline) &&
           WriteAll(fd.get(), item.data(), item.size(), deadline);
    if (!sent) break;
  }
  if (sent) sent = WriteAll(fd.get(), &kEnd, sizeof kEnd, deadline);
  // A refusal may come before everything was written: its reason is read either way.
  const std::string answer = ReadAnswer(fd.get(), deadline, kMaxReason + 1);
  if (!answer.empty() && answer[0] == kTaken && sent) return true;
  if (!answer.empty() && answer[0] == kRefused)
    why = "the running program refused the links and files" +
          (answer.size() > 1 ? ": " + answer.substr(1) : std::string());
  else
    why = sent ? "the running program did not answer"
               : Errno("the running program did not take them");
  return false;
}

// Ends in one of three states: listening; not listening with failure_ set; or not listening with
// failure_ empty, because another program does.
LinkListener::LinkListener(Delivery deliver) : deliver_(std::move(deliver)) {
  const std::filesystem::path folder = PrivateRuntimeFolder(failure_);
  if (folder.empty()) return;
  path_ = folder / kSocketName;
  sockaddr_un address;
  if (!FillAddress(path_, address)) {
    failure_ = path_.string() + " is too long for a socket";
    return;
  }
  // The connection is only a probe. The other program sees a peer that closes before its end and
  // delivers nothing.
  if (const int other = Connect(path_); other >= 0) {
    close(other);  // another program listens: it takes the links
    return;
  }
  // bind() fails on a name that exists, even when no program holds the socket any more.
  unlink(path_.c_str());  // left by a program that ended without removing it
  StFd fd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  // Makes the socket file open to this user alone from the moment it exists. The mask belongs to
  // the whole process, so it is put back right after bind().
  const mode_t mask = umask(077);
  const bool bound =
      fd.get() >= 0 && bind(fd.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  umask(mask);
  if (!bound || listen(fd.get(), 64) != 0 || pipe2(stopPipe_, O_CLOEXEC) != 0) {
    failure_ = Errno("cannot listen on " + path_.string());
    return;
  }
  // Set before the thread starts, as Serve() polls it. Until here StFd closes the socket on
  // failure, so listening() stays false.
  socket_ = fd.release();
  thread_ = std::thread([this] { Serve(); });
}

// The byte in the pipe wakes Serve() from its poll, and the join comes before any close, so the
// thread never uses a closed descriptor. The join also waits for a delivery under way: one that
// waits for the destroying thread would hang here. The socket file is removed only by the listener
// that bound it.
LinkListener::~LinkListener() {
  if (thread_.joinable()) {
    const char stop = 0;
    (void)!write(stopPipe_[1], &stop, 1);
    thread_.join();
  }
  if (socket_ >= 0) {
    close(socket_);
    unlink(path_.c_str());
  }
  for (const int fd : stopPipe_)
    if (fd >= 0) close(fd);
}

// Each round polls, reads the peers that are ready, drops those out of time and accepts one
// newcomer at most. Peers still being read when the stop comes are closed without an answer.
void LinkListener::Serve() {
  std::vector<std::unique_ptr<Peer>> peers;
  for (;;) {
    // Slot 0 is the listening socket, slot 1 the stop pipe, and peer i has slot i + 2.
    std::vector<pollfd> waits{{socket_, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
    Clock::time_point next = Clock::now() + std::chrono::hours(1);
    for (const auto& peer : peers) {
      waits.push_back({peer->fd(), POLLIN, 0});
      next = std::min(next, peer->deadline());
    }
    if (poll(waits.data(), waits.size(), MillisecondsUntil(next)) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (waits[1].revents != 0) return;
    // Each peer that sent something is read as far as it came; one that
    // is whole is delivered and answered.
    for (std::size_t i = 0; i < peers.size(); ++i) {
      // The slots match the peers by index, so a finished peer is only reset to null here and
      // erased after both loops.
      if (waits[i + 2].revents == 0) continue;
      Peer& peer = *peers[i];
      const Peer::Step step = peer.Read();
      if (step == Peer::Step::kMore) continue;
      if (step == Peer::Step::kWhole) {
        std::vector<std::string> items = std::move(peer.items());
        // A hand-over with nothing but its end is answered as taken, yet delivers nothing. The
        // answer follows the delivery, so it says that the items were passed on, not that they
        // were opened.
        if (!items.empty()) deliver_(std::move(items));
        (void)!send(peer.fd(), &kTaken, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
      }
      peers[i].reset();
    }
    // Looked at after the reading, so a hand-over that became whole in this round is not refused
    // as late.
    const Clock::time_point now = Clock::now();
    for (auto& peer : peers)
      if (peer && peer->deadline() <= now) {
        Refuse(peer->fd(), "the hand-over took longer than " +
                               std::to_string(kHandOverTime.count()) + " seconds");
        peer.reset();
      }
    std::erase(peers, nullptr);
    // Further newcomers stay in the socket's queue, which makes the next poll return at once.
    if ((waits[0].revents & POLLIN) == 0) continue;
    StFd accepted(accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
    if (accepted.get() < 0) continue;
    if (!SameUser(accepted.get())) {
      Refuse(accepted.get(), "the program runs for another user");
      continue;
    }
    // At most one peer is added per round, so the count cannot step past the bound.
    if (peers.size() == kMaxHandOverPeers) {
      // The peer waited on longest makes room: a later start is never
      // kept out by ones that stall.
      auto oldest = std::min_element(peers.begin(), peers.end(), [](const auto& a, const auto& b) {
        return a->since() < b->since();
      });
      Refuse((*oldest)->fd(), "the hand-over was too slow for the others waiting");
      peers.erase(oldest);
    }
    peers.push_back(std::make_unique<Peer>(accepted.release()));
  }
}

}  // namespace verdant
