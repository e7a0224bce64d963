#pragma once
// An open file of the WebDAV file system: a local temporary copy of the
// resource, uploaded again when it changed.

#include <cstdint>
#include <string>

#include "verd_types.h"

namespace vidadi::dav {

/// Owns the local file and its temporary path; removes both when it goes.
/// Main thread only.
class DavOpenFile {
 public:
  /// Makes and opens (read, write, create) a new temporary file; raises a
  /// host file error when none can be made.
  DavOpenFile(std::string url, std::uint16_t mode);
  ~DavOpenFile();
  DavOpenFile(const DavOpenFile&) = delete;
  DavOpenFile& operator=(const DavOpenFile&) = delete;

  /// Appends bytes at the end, leaving the read position where it was.
  void Append(const char* bytes, std::size_t length);

  SXFile local() const { return local_; }
  const std::string& url() const { return url_; }
  std::uint16_t mode() const { return mode_; }
  void set_mode(std::uint16_t mode) { mode_ = mode; }
  bool changed() const { return changed_; }
  void set_changed(bool changed) { changed_ = changed; }

 private:
  std::string url_;
  std::uint16_t mode_;
  bool changed_ = false;
  SXPath tempPath_ = nullptr;
  SXFile local_ = nullptr;
};

}  // namespace vidadi::dav
