/*
 * Serves the PDF library's reads from an open host file, keeping a position of its own apart from
 * the file's. Small reads and the search for line ends go through a buffered window, which
 * FillWindow loads from the current position on. Moves change the position alone; the next read
 * checks whether the window still covers it.
 */
#include "host/document/model/host_file_input.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "host/runtime/files/file_errors.h"
#include "host/runtime/files/served_file.h"

namespace verdant {

namespace {
bool IsEndOfLine(char c) { return c == '\r' || c == '\n'; }
}  // namespace

HostFileInput::HostFileInput(SXFile file, std::string name) : file_(file), name_(std::move(name)) {}

// The end is exclusive, so an empty window covers no position.
bool HostFileInput::InWindow() const {
  return position_ >= windowStart_ &&
         position_ < windowStart_ + static_cast<qpdf_offset_t>(window_.size());
}

std::size_t HostFileInput::ReadAt(qpdf_offset_t at, char* out, std::size_t size) {
  // The file's position belongs to whoever else reads the file: kept.
  const std::int64_t theirs = GetFilePos(file_);
  SetFilePos(file_, at);
  const std::size_t got = ReadFileBytes(file_, out, size);
  SetFilePos(file_, theirs);
  return got;
}

bool HostFileInput::FillWindow() {
  window_.resize(kWindowSize);
  // The second resize cuts the window to the bytes really read, so WindowEnd does not run into
  // filler near the end of the file.
  window_.resize(ReadAt(position_, window_.data(), window_.size()));
  windowStart_ = position_;
  return !window_.empty();
}

size_t HostFileInput::read(char* out, size_t length) {
  last_offset = position_;
  std::size_t copied = 0;
  while (copied < length) {
    const std::size_t wanted = length - copied;
    // Bytes already in the window are used first. With the window at 0 to 65536, a read of 100000
    // at 65000 copies 536 from it, then reads the other 99464 directly.
    if (!InWindow() && wanted >= kWindowSize) {
      // A large read goes straight into the caller's buffer.
      const std::size_t got = ReadAt(position_, out + copied, wanted);
      position_ += static_cast<qpdf_offset_t>(got);
      copied += got;
      break;
    }
    if (!InWindow() && !FillWindow()) break;
    const std::size_t part = std::min(wanted, static_cast<std::size_t>(WindowEnd() - WindowAt()));
    std::memcpy(out + copied, WindowAt(), part);
    position_ += static_cast<qpdf_offset_t>(part);
    copied += part;
  }
  return copied;
}

qpdf_offset_t HostFileInput::findAndSkipNextEOL() {
  // Answers where the line ends (the end of the file when no line end
  // follows) and leaves the position after every CR and LF there.
  for (;;) {
    if (!InWindow() && !FillWindow()) return position_;
    const char* end = std::find_if(WindowAt(), WindowEnd(), IsEndOfLine);
    const bool found = end != WindowEnd();
    // Without a match this moves to the window's end, so the next round loads the following bytes.
    // For "ab\r\n\ncd" read from 0, the answer is 2 and the position ends at 5.
    position_ += end - WindowAt();
    if (found) break;
  }
  const qpdf_offset_t lineEnd = position_;
  for (;;) {
    if (!InWindow() && !FillWindow()) break;
    const char* past = std::find_if_not(WindowAt(), WindowEnd(), IsEndOfLine);
    const bool stopped = past != WindowEnd();
    position_ += past - WindowAt();
    if (stopped) break;
  }
  return lineEnd;
}

void HostFileInput::seek(qpdf_offset_t offset, int whence) {
  qpdf_offset_t base = 0;
  if (whence == SEEK_CUR) base = position_;
  if (whence == SEEK_END) base = GetFileEOF(file_);
  const qpdf_offset_t target = base + offset;
  // Checked before position_ changes, so a refused seek leaves it as it was; a target past the end
  // is accepted.
  if (target < 0)
    RaiseFileError(kFileErrBadPosition, name_, "a read was asked before the start of the file");
  position_ = target;
}

// The character is not needed, since the byte is read again from the window or the file.
void HostFileInput::unreadCh(char /*ch*/) {
  if (position_ > 0) --position_;
}

}  // namespace verdant
