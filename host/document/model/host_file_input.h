#pragma once
// An input source of the PDF library over an open host file, so that a
// document's objects are read through the file the host keeps for it.

#include <qpdf/InputSource.hh>

#include <string>
#include <vector>

#include "verd_types.h"

namespace verdant {

class HostFileInput final : public InputSource {
 public:
  /// Reads `file`, which must stay open while this lives; `name` is used in
  /// messages. The file's own position is neither used nor changed.
  HostFileInput(SXFile file, std::string name);

  qpdf_offset_t findAndSkipNextEOL() override;
  const std::string& getName() const override { return name_; }
  qpdf_offset_t tell() override { return position_; }
  void seek(qpdf_offset_t offset, int whence) override;
  void rewind() override { position_ = 0; }
  size_t read(char* out, size_t length) override;
  void unreadCh(char ch) override;

 private:
  // The library reads a few bytes at a time; a window of the file saves a
  // system call for each.
  static constexpr std::size_t kWindowSize = 64 * 1024;

  std::size_t ReadAt(qpdf_offset_t at, char* out, std::size_t size);
  bool InWindow() const;
  /// Moves the window to the position; false at the end of the file.
  bool FillWindow();
  const char* WindowAt() const { return window_.data() + (position_ - windowStart_); }
  const char* WindowEnd() const { return window_.data() + window_.size(); }

  SXFile file_;
  std::string name_;
  qpdf_offset_t position_ = 0;
  qpdf_offset_t windowStart_ = 0;
  std::vector<char> window_;
};

}  // namespace verdant
