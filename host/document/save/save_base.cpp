/*
 * Holds a descriptor on the file an update is appended to and learns from its last bytes where the
 * newest cross-reference section lies. The constructor runs ReadEnd, which records length, device,
 * inode and modification time beside that offset; Open turns a host error raised there into null.
 * Later calls lean on that record: IsUntouchedAt compares a path with it, and CopyTo in the header
 * copies up to the recorded length through ReadAt.
 */
#include "host/document/save/save_base.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <qpdf/FileInputSource.hh>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <string_view>

#include "host/runtime/core/host_errors.h"
#include "host/runtime/files/file_errors.h"

namespace verdant {

namespace {

// The end of a file holds startxref, its offset and %%EOF; writers leave a
// little room after them, but not this much.
constexpr std::size_t kEndWindow = 2048;
constexpr std::string_view kStartXref = "startxref";
constexpr std::string_view kXrefKeyword = "xref";

bool IsWhite(char c) {
  return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}

}  // namespace

SaveBase::SaveBase(int fd, std::string name) : fd_(fd), name_(std::move(name)) {
  try {
    ReadEnd();
  } catch (...) {
    // The destructor does not run for a constructor that throws, so the descriptor, owned from
    // entry on, is closed here.
    close(fd_);
    throw;
  }
}

SaveBase::~SaveBase() { close(fd_); }

std::unique_ptr<SaveBase> SaveBase::Open(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  try {
    return std::make_unique<SaveBase>(fd, path);
  } catch (const HostError&) {
    return nullptr;  // no end to append to: the document is saved whole
  }
}

bool SaveBase::IsUntouchedAt(const std::string& path) const {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) return false;
  // A file renamed over the path has another inode; one rewritten in place at the same length
  // shows in its modification time.
  return status.st_dev == device_ && status.st_ino == inode_ && status.st_size == length_ &&
         status.st_mtim.tv_sec == modified_.tv_sec && status.st_mtim.tv_nsec == modified_.tv_nsec;
}

std::size_t SaveBase::ReadAt(off_t at, char* out, std::size_t size) const {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t got = pread(fd_, out + done, size - done, at + static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) RaiseErrnoError(errno, "cannot read", name_);
    // End of file gives a short count, not an error: ReadEnd trims its buffer to it, and CopyTo
    // takes a count of 0 as a shortened file.
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

void SaveBase::ThrowShortened() const {
  RaiseError(kErrGeneral, name_ +
                              " was written over on disk while it was open, so the bytes a save "
                              "appends to are gone; save it under another name");
}

void SaveBase::ReadEnd() {
  struct stat status {};
  if (fstat(fd_, &status) != 0) RaiseErrnoError(errno, "cannot read", name_);
  length_ = status.st_size;
  device_ = status.st_dev;
  inode_ = status.st_ino;
  modified_ = status.st_mtim;
  // A file of 10,000 bytes is read from 7,952 on, one of 500 bytes from 0.
  const off_t start = std::max<off_t>(0, length_ - static_cast<off_t>(kEndWindow));
  std::string end(static_cast<std::size_t>(length_ - start), '\0');
  end.resize(ReadAt(start, end.data(), end.size()));
  // Each appended update adds a startxref of its own; the last one is in force.
  const std::size_t keyword = end.rfind(kStartXref);
  if (keyword == std::string::npos)
    RaiseError(kErrGeneral, name_ + ": no startxref at the end of the file");
  std::size_t digits = keyword + kStartXref.size();
  while (digits < end.size() && IsWhite(end[digits])) ++digits;
  off_t offset = 0;
  std::size_t at = digits;
  for (; at < end.size() && std::isdigit(static_cast<unsigned char>(end[at])); ++at)
    offset = offset * 10 + (end[at] - '0');
  if (at == digits || offset <= 0 || offset >= length_)
    RaiseError(kErrGeneral, name_ + ": the startxref at the end of the file points nowhere");
  if (end.find("%%EOF", at) == std::string::npos)
    RaiseError(kErrGeneral, name_ + ": the file does not end with %%EOF");
  lastXref_ = offset;
  endsWithEol_ = !end.empty() && (end.back() == '\n' || end.back() == '\r');
  char head[16] = {};
  const std::size_t got = ReadAt(offset, head, sizeof head);
  const std::string_view section(head, got);
  // A table starts with the word itself, a stream with its object number, as in "12 0 obj".
  if (section.starts_with(kXrefKeyword)) {
    kind_ = XrefKind::kTable;
  } else if (!section.empty() && std::isdigit(static_cast<unsigned char>(section.front()))) {
    kind_ = XrefKind::kStream;
  } else {
    RaiseError(kErrGeneral, name_ + ": no cross-reference section where startxref points");
  }
}

std::shared_ptr<InputSource> SaveBase::NewInput() const {
  const int copy = fcntl(fd_, F_DUPFD_CLOEXEC, 0);
  if (copy < 0) RaiseErrnoError(errno, "cannot read", name_);
  FILE* file = fdopen(copy, "rb");
  if (file == nullptr) {
    // close may change errno, so the cause is kept first.
    const int error = errno;
    close(copy);
    RaiseErrnoError(error, "cannot read", name_);
  }
  auto input = std::make_shared<FileInputSource>();
  // With true the input source closes the FILE and the duplicate under it; fd_ stays open.
  input->setFile(name_.c_str(), file, true);
  // A duplicated descriptor shares its file position with fd_, so it may not stand at the start.
  // ReadAt uses pread and is not disturbed by the move.
  rewind(file);
  return input;
}

}  // namespace verdant
