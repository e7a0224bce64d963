/*
 * Serves a stream from a byte vector with one position shared by reads and writes.
 * OpenMemoryStream copies the caller's bytes, so they may go away afterwards.
 */
#include "host/runtime/files/memory_stream.h"

#include <algorithm>
#include <cstring>

#include "host/runtime/files/file_errors.h"

namespace verdant {

std::size_t MemoryStream::Read(void* buffer, std::size_t size) {
  if (position_ >= bytes_.size()) return 0;
  const std::size_t count = std::min(size, bytes_.size() - position_);
  std::memcpy(buffer, bytes_.data() + position_, count);
  position_ += count;
  return count;
}

void MemoryStream::Write(const void* buffer, std::size_t size) {
  if (size > bytes_.max_size() - position_) RaiseBadArgument("memory stream: write past its limit");
  // Seeking past the end changes no bytes until a write: with 4 bytes and position 6, writing 3
  // grows the vector to 9, and bytes 4 and 5 become 0.
  if (bytes_.size() < position_ + size) bytes_.resize(position_ + size);
  std::memcpy(bytes_.data() + position_, buffer, size);
  position_ += size;
}

void MemoryStream::Seek(std::int64_t position) {
  if (position < 0)
    RaiseBadArgument("memory stream: negative position " + std::to_string(position));
  position_ = static_cast<std::size_t>(position);
}

SXStream OpenMemoryStream(const void* bytes, std::size_t length) {
  if (bytes == nullptr && length != 0) RaiseBadArgument("memory stream over no bytes");
  const auto* first = static_cast<const unsigned char*>(bytes);
  // A length of 0 may come with a null pointer, which is not used then.
  return AdoptStream(std::make_unique<MemoryStream>(
      length == 0 ? std::vector<unsigned char>{}
                  : std::vector<unsigned char>(first, first + length)));
}

}  // namespace verdant
