#pragma once
// A stream over bytes that it owns: readable, writable and seekable.

#include <cstdint>
#include <vector>

#include "host/runtime/files/host_stream.h"

namespace verdant {

class MemoryStream final : public SXStreamRec {
 public:
  explicit MemoryStream(std::vector<unsigned char> bytes = {}) : bytes_(std::move(bytes)) {}

  std::size_t Read(void* buffer, std::size_t size) override;
  /// Writes at the position, growing the bytes as needed.
  void Write(const void* buffer, std::size_t size) override;
  /// Any position from 0 on; reading beyond the end reads nothing.
  void Seek(std::int64_t position) override;
  std::int64_t Position() const override { return static_cast<std::int64_t>(position_); }
  std::int64_t Length() const override { return static_cast<std::int64_t>(bytes_.size()); }
  std::string Describe() const override { return "memory stream"; }

  const std::vector<unsigned char>& bytes() const { return bytes_; }

 private:
  std::vector<unsigned char> bytes_;
  std::size_t position_ = 0;
};

/// VerdSupport.OpenMemoryStream: a stream over a copy of the bytes.
SXStream OpenMemoryStream(const void* bytes, std::size_t length);

}  // namespace verdant
