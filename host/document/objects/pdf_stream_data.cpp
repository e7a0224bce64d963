/*
 * Serves a shared buffer as a seekable stream: Seek sets position_ and Read advances it, copying
 * at most what is left.
 */
#include "host/document/objects/pdf_stream_data.h"

#include <algorithm>
#include <cstring>

#include "host/runtime/core/host_errors.h"

namespace verdant {

std::size_t PdfStreamData::Read(void* buffer, std::size_t size) {
  const std::size_t length = data_->getSize();
  // Seek may leave position_ beyond the end, so this check must precede the subtraction below,
  // which would otherwise wrap.
  if (position_ >= length || size == 0) return 0;
  const std::size_t count = std::min(size, length - position_);
  std::memcpy(buffer, data_->getBuffer() + position_, count);
  position_ += count;
  return count;
}

void PdfStreamData::Seek(std::int64_t position) {
  if (position < 0) {
    RaiseError(kErrBadParameter, description_ + ": cannot seek to " + std::to_string(position));
  }
  position_ = static_cast<std::size_t>(position);
}

std::int64_t PdfStreamData::Length() const { return static_cast<std::int64_t>(data_->getSize()); }

}  // namespace verdant
