#include "host/app/link_handover.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "host/commands/command_links.h"

namespace verdant {

namespace {

constexpr const char* kSocketName = "links";
constexpr int kPeerSeconds = 3;    // a peer that stalls longer is dropped
constexpr char kTaken = 'k';       // the answer for links that were taken
constexpr char kRefused = 'n';     // for a hand-over that was refused
constexpr std::uint32_t kEnd = 0;  // the length that ends a hand-over

std::string Errno(const std::string& what) { return what + ": " + std::strerror(errno); }

/// A descriptor closed when it goes.
class StFd {
 public:
  explicit StFd(int fd) : fd_(fd) {}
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
  if (text.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
  return true;
}

void SetTimeouts(int fd) {
  const timeval limit{kPeerSeconds, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
}

bool WriteAll(int fd, const void* data, std::size_t size) {
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t written = send(fd, bytes, size, MSG_NOSIGNAL);
    if (written <= 0) return false;
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

bool ReadAll(int fd, void* data, std::size_t size) {
  char* bytes = static_cast<char*>(data);
  while (size > 0) {
    const ssize_t got = recv(fd, bytes, size, 0);
    if (got <= 0) return false;
    bytes += got;
    size -= static_cast<std::size_t>(got);
  }
  return true;
}

/// Connects to the listening program; -1 when none listens there.
int Connect(const std::filesystem::path& path) {
  sockaddr_un address;
  if (!FillAddress(path, address)) return -1;
  StFd fd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (fd.get() < 0) return -1;
  if (connect(fd.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return -1;
  SetTimeouts(fd.get());
  return fd.release();
}

bool SameUser(int peer) {
  ucred credentials{};
  socklen_t size = sizeof credentials;
  return getsockopt(peer, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 &&
         credentials.uid == getuid();
}

}  // namespace

std::filesystem::path PrivateRuntimeFolder(std::string& why) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const std::filesystem::path folder =
      runtime != nullptr && *runtime == '/'
          ? std::filesystem::path(runtime) / "verdant"
          : std::filesystem::path("/tmp") / ("verdant-" + std::to_string(getuid()));
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    why = Errno("cannot make the folder " + folder.string());
    return {};
  }
  struct stat info {};
  if (lstat(folder.c_str(), &info) != 0) {
    why = Errno("cannot read the folder " + folder.string());
    return {};
  }
  if (!S_ISDIR(info.st_mode) || info.st_uid != getuid()) {
    why = folder.string() + " is not a folder of this user";
    return {};
  }
  if ((info.st_mode & 077) != 0 && chmod(folder.c_str(), 0700) != 0) {
    why = Errno("cannot make " + folder.string() + " private");
    return {};
  }
  return folder;
}

bool HandOverLinks(const std::vector<std::string>& links, std::string& why) {
  why.clear();
  const std::filesystem::path folder = PrivateRuntimeFolder(why);
  if (folder.empty()) return false;
  const StFd fd(Connect(folder / kSocketName));
  if (fd.get() < 0) return false;  // nobody listens: this start opens them
  for (const std::string& link : links) {
    const auto size = static_cast<std::uint32_t>(link.size());
    if (!WriteAll(fd.get(), &size, sizeof size) || !WriteAll(fd.get(), link.data(), link.size())) {
      why = Errno("the running program did not take the link");
      return false;
    }
  }
  char answer = 0;
  if (!WriteAll(fd.get(), &kEnd, sizeof kEnd) || !ReadAll(fd.get(), &answer, 1)) {
    why = "the running program did not answer";
    return false;
  }
  if (answer != kTaken) why = "the running program refused the link";
  return answer == kTaken;
}

LinkListener::LinkListener(Delivery deliver) : deliver_(std::move(deliver)) {
  const std::filesystem::path folder = PrivateRuntimeFolder(failure_);
  if (folder.empty()) return;
  path_ = folder / kSocketName;
  sockaddr_un address;
  if (!FillAddress(path_, address)) {
    failure_ = path_.string() + " is too long for a socket";
    return;
  }
  if (const int other = Connect(path_); other >= 0) {
    close(other);  // another program listens: it takes the links
    return;
  }
  unlink(path_.c_str());  // left by a program that ended without removing it
  StFd fd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  const mode_t mask = umask(077);
  const bool bound =
      fd.get() >= 0 && bind(fd.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  umask(mask);
  if (!bound || listen(fd.get(), 8) != 0 || pipe2(stopPipe_, O_CLOEXEC) != 0) {
    failure_ = Errno("cannot listen on " + path_.string());
    return;
  }
  socket_ = fd.release();
  thread_ = std::thread([this] { Serve(); });
}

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

void LinkListener::Serve() {
  for (;;) {
    pollfd waits[2] = {{socket_, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
    if (poll(waits, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (waits[1].revents != 0) return;
    if ((waits[0].revents & POLLIN) == 0) continue;
    const StFd peer(accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC));
    if (peer.get() >= 0) Answer(peer.get());
  }
}

void LinkListener::Answer(int peer) {
  SetTimeouts(peer);
  if (!SameUser(peer)) {
    WriteAll(peer, &kRefused, 1);
    return;
  }
  std::vector<std::string> links;
  for (;;) {
    std::uint32_t size = 0;
    if (!ReadAll(peer, &size, sizeof size)) return;  // stalled or gone: nothing is opened
    if (size == kEnd) break;
    if (size > kMaxCommandLinkBytes) {
      WriteAll(peer, &kRefused, 1);
      return;
    }
    std::string link(size, '\0');
    if (!ReadAll(peer, link.data(), size)) return;
    links.push_back(std::move(link));
  }
  for (std::string& link : links) deliver_(std::move(link));
  WriteAll(peer, &kTaken, 1);
}

}  // namespace verdant
