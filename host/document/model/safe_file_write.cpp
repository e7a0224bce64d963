#include "host/document/model/safe_file_write.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "host/runtime/files/file_errors.h"

namespace verdant {

namespace {

constexpr const char* kDoing = "cannot save";
// A new file gets what any new file gets: read and write for all, less the umask.
constexpr mode_t kNewFileMode = 0666;
constexpr mode_t kPermissionBits = 07777;

/// The end of the save's pipeline: writes to a descriptor through a buffer
/// (the writer hands over a few bytes at a time). A failed write is kept,
/// not thrown: the writer also flushes from its destructors.
class DescriptorSink final : public Pipeline {
 public:
  explicit DescriptorSink(int fd) : Pipeline("saved file", nullptr), fd_(fd) {
    buffer_.reserve(kBufferSize);
  }
  void write(unsigned char const* data, size_t length) override {
    if (buffer_.size() + length > kBufferSize) Flush();
    if (length >= kBufferSize) {
      WriteAll(data, length);
    } else {
      buffer_.insert(buffer_.end(), data, data + length);
    }
  }
  void finish() override { Flush(); }

  /// Writes what the buffer holds.
  void Flush() {
    if (error_ != 0) return buffer_.clear();
    WriteAll(buffer_.data(), buffer_.size());
    buffer_.clear();
  }

  /// The system's error of the first failed write, or 0.
  int error() const { return error_; }

 private:
  static constexpr std::size_t kBufferSize = 256 * 1024;

  void WriteAll(unsigned char const* data, size_t length) {
    while (length > 0 && error_ == 0) {
      const ssize_t written = ::write(fd_, data, length);
      if (written < 0) {
        if (errno != EINTR) error_ = errno;
        continue;
      }
      data += written;
      length -= static_cast<size_t>(written);
    }
  }

  int fd_;
  int error_ = 0;
  std::vector<unsigned char> buffer_;
};

constexpr std::size_t kUniqueLetters = 6;  // what mkstemp puts for "XXXXXX"

/// The start of the names of the target's partial files: "." + name + ".".
std::string PartialPrefix(const std::filesystem::path& target) {
  return "." + target.filename().string() + ".";
}

/// Whether a file of the folder is a partial file of an earlier save of the
/// target that nobody writes any more: its name is ours for that target, it
/// is our user's plain file, and no save holds its lock (a save that was
/// killed lost its lock with its process).
bool IsStalePartial(const std::filesystem::directory_entry& entry, const std::string& prefix) {
  const std::string name = entry.path().filename().string();
  if (name.size() != prefix.size() + kUniqueLetters || !name.starts_with(prefix)) return false;
  const int fd = open(entry.path().c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat status {};
  const bool stale = fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
                     status.st_uid == geteuid() && flock(fd, LOCK_EX | LOCK_NB) == 0;
  close(fd);  // also drops the lock just taken
  return stale;
}

/// Removes what saves of the target that were killed midway left beside it.
void RemoveStalePartials(const std::filesystem::path& target) {
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  const std::string prefix = PartialPrefix(target);
  std::error_code error;
  std::vector<std::filesystem::path> stale;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    if (IsStalePartial(entry, prefix)) stale.push_back(entry.path());
  // Leftovers only take room: one that cannot be removed does not stop the save.
  for (const auto& path : stale) std::filesystem::remove(path, error);
}

/// The file beside the target, with a name no other save uses; removed
/// unless it was renamed over the target. It is locked while it is written,
/// so that a later save can tell a leftover of a killed save from a file
/// that another save is writing.
class PartialFile {
 public:
  PartialFile(const std::filesystem::path& target, mode_t mode) : target_(target.string()) {
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    std::string pattern = (folder / (PartialPrefix(target) + "XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    fd_ = mkostemp(name.data(), O_CLOEXEC);
    if (fd_ < 0) RaiseErrnoError(errno, kDoing, target_);
    path_ = name.data();
    if (flock(fd_, LOCK_EX | LOCK_NB) != 0) Fail(errno);
    if (fchmod(fd_, mode) != 0) Fail(errno);
  }
  ~PartialFile() {
    if (fd_ >= 0) close(fd_);
    if (!path_.empty()) unlink(path_.c_str());
  }
  PartialFile(const PartialFile&) = delete;
  PartialFile& operator=(const PartialFile&) = delete;

  int fd() const { return fd_; }

  /// Flushes the bytes to the disk, renames over the target and flushes
  /// the folder, so that the rename itself survives a crash. With `keep`,
  /// answers a descriptor of the file for reading, else -1.
  int Commit(bool keep = false) {
    if (fsync(fd_) != 0) Fail(errno);
    int kept = -1;
    if (keep) {
      kept = open(path_.c_str(), O_RDONLY | O_CLOEXEC);
      if (kept < 0) Fail(errno);
    }
    const int fd = fd_;
    fd_ = -1;
    if (close(fd) != 0 || rename(path_.c_str(), target_.c_str()) != 0) {
      const int error = errno;
      if (kept >= 0) close(kept);
      Fail(error);
    }
    path_.clear();
    SyncFolder();
    return kept;
  }

  [[noreturn]] void Fail(int error) {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    if (!path_.empty()) unlink(path_.c_str());
    path_.clear();
    RaiseErrnoError(error, kDoing, target_);
  }

 private:
  void SyncFolder() const {
    const std::filesystem::path folder = std::filesystem::path(target_).parent_path();
    const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;  // the file is in place; only its durability is less sure
    fsync(fd);
    close(fd);
  }

  std::string target_;
  std::string path_;
  int fd_ = -1;
};

/// A link's file rather than the link, so that the link survives the rename.
std::filesystem::path FileToReplace(const std::string& target) {
  std::error_code error;
  if (!std::filesystem::is_symlink(target, error)) return target;
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(target, error);
  return error ? std::filesystem::path(target) : resolved;
}

}  // namespace

mode_t SavedFileMode(const std::filesystem::path& target) {
  struct stat status {};
  if (stat(target.c_str(), &status) == 0) return status.st_mode & kPermissionBits;
  const mode_t mask = umask(0);
  umask(mask);
  return kNewFileMode & ~mask;
}

namespace {

int Write(const std::string& target, const std::function<void(Pipeline&)>& write, bool keep) {
  const std::filesystem::path file = FileToReplace(target);
  RemoveStalePartials(file);
  PartialFile partial(file, SavedFileMode(file));
  DescriptorSink sink(partial.fd());
  write(sink);
  sink.Flush();
  if (sink.error() != 0) partial.Fail(sink.error());
  return partial.Commit(keep);
}

}  // namespace

void WriteFileSafely(const std::string& target, const std::function<void(Pipeline&)>& write) {
  Write(target, write, false);
}

int WriteFileSafelyAndKeep(const std::string& target, const std::function<void(Pipeline&)>& write) {
  return Write(target, write, true);
}

}  // namespace verdant
