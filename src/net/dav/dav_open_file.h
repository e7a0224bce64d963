#pragma once
// An open file of the WebDAV file system: a local temporary copy of the
// resource, uploaded again when it changed.

#include <cstdint>
#include <string>

#include "platform/filesys/temp_file_based_file_sys_impl.h"
#include "verd_types.h"

namespace vidadi::dav {

/// Owns the local file and its temporary path; removes both when it goes.
/// Main thread only.
class DavOpenFile final : public TempFileRecord {
 public:
  /// Makes and opens (read, write, create) a new temporary file; raises a
  /// host file error when none can be made.
  DavOpenFile(std::string url, std::uint16_t mode);
  ~DavOpenFile() override;
  DavOpenFile(const DavOpenFile&) = delete;
  DavOpenFile& operator=(const DavOpenFile&) = delete;

  /// Appends bytes at the end, leaving the read position where it was.
  void Append(const char* bytes, std::size_t length);

  const std::string& url() const { return url_; }

 private:
  std::string url_;
  SXPath tempPath_ = nullptr;
};

}  // namespace vidadi::dav
