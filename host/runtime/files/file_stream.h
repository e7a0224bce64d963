#pragma once
// A stream that reads or writes an open host file at the file's position.
// It names the file by its handle, so a file closed under it is refused.

#include <string>

#include "host/runtime/files/host_stream.h"

namespace verdant {

class FileStream final : public SXStreamRec {
 public:
  FileStream(SXFile file, std::string path, bool forWriting)
      : file_(file), path_(std::move(path)), forWriting_(forWriting) {}

  std::size_t Read(void* buffer, std::size_t size) override;
  void Write(const void* buffer, std::size_t size) override;
  void Seek(std::int64_t position) override;
  std::int64_t Position() const override;
  std::int64_t Length() const override;
  std::string Describe() const override;

 private:
  SXFile file_;
  std::string path_;  // kept for messages, also after the file closed
  bool forWriting_;
};

/// VerdSupport.FileReadStream and FileWriteStream.
SXStream FileReadStream(SXFile file);
SXStream FileWriteStream(SXFile file);

}  // namespace verdant
