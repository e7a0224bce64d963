#pragma once
// Small PDF files of comments for the panel's tests, written with qpdf.

#include <filesystem>
#include <string>
#include <vector>

namespace verdant::testing {

/// One annotation dictionary of a page, in PDF syntax, with an optional
/// /IRT to another entry (by index in the same list, -1: none).
struct CommentEntry {
  int page;
  std::string dictionary;
  int inReplyTo = -1;
};

class CommentFiles {
 public:
  CommentFiles();
  ~CommentFiles();
  CommentFiles(const CommentFiles&) = delete;
  CommentFiles& operator=(const CommentFiles&) = delete;

  /// A file of `pages` pages (612 by 792) holding the comments.
  std::string Write(const std::string& name, int pages, const std::vector<CommentEntry>& comments);

 private:
  std::filesystem::path folder_;
};

/// Five comments on two pages, by Ann, Bob and Cy, of three types and
/// four colours, on four days; Bob's second one answers Cy's.
std::vector<CommentEntry> ReviewedComments();

}  // namespace verdant::testing
