#pragma once
// PDF files for the document tests, written with the PDF library into a
// temporary folder that is removed with the object.

#include <filesystem>
#include <string>

namespace verdant::testing {

class SamplePdfs {
 public:
  SamplePdfs();
  ~SamplePdfs();
  SamplePdfs(const SamplePdfs&) = delete;
  SamplePdfs& operator=(const SamplePdfs&) = delete;

  /// A file of `pages` pages; page 0 holds one Square annotation with an
  /// appearance stream whose data is kAppearanceData, and a /P entry.
  std::string WithPages(int pages);
  /// The same file (of `pages` pages) with its cross-reference table destroyed.
  std::string Damaged(int pages = 2);
  /// A file that is no PDF at all.
  std::string Garbage();
  /// An empty file.
  std::string Empty();
  /// The first half of a file of `pages` pages.
  std::string Truncated(int pages = 2);
  /// A file of `pages` pages encrypted with AES-256 under two passwords,
  /// which forbids printing.
  std::string Encrypted(int pages, const std::string& user, const std::string& owner);
  std::filesystem::path folder() const { return folder_; }

  static constexpr const char* kAppearanceData = "0 0 1 rg 0 0 10 10 re f";

 private:
  std::filesystem::path folder_;
  int written_ = 0;
};

}  // namespace verdant::testing
