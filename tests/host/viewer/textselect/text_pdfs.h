#pragma once
// PDF files with real page text for the text selection's tests, written
// with Qt's PDF writer in the installed fonts: English lines, a line of
// Japanese (kanji, kana and no spaces) and, when asked, turned pages or a
// line set sideways.
// Each file lives in a temporary folder until the object goes.

#include <QRectF>
#include <QString>

#include <filesystem>
#include <string>
#include <vector>

namespace verdant::testing {

class TextPdfs {
 public:
  /// The lines every page holds, top to bottom.
  static const std::vector<QString>& Lines();
  /// The Japanese line's words as a reader splits them.
  static constexpr const char* kKanji = "日本語";
  static constexpr const char* kKatakana = "テキスト";

  TextPdfs();
  ~TextPdfs();
  TextPdfs(const TextPdfs&) = delete;
  TextPdfs& operator=(const TextPdfs&) = delete;

  /// `pages` pages of the lines; the pages in `turned` get /Rotate 90.
  std::string Write(int pages, const std::vector<int>& turned = {});

  /// One page of the lines with, in its right margin, `sideways` set to
  /// read downwards (turned a quarter clockwise).
  std::string WriteWithSideways(const QString& sideways);

  /// Adds to page 0 of a file a comment whose appearance writes `text`.
  static void AddCommentWithText(const std::string& path, const char* text);

  /// The boxes of a word (pdftotext -bbox) on an upright page (0-based) of a
  /// file, in the page's default user space (y up); the words containing it
  /// with `within`.
  static std::vector<QRectF> WordBoxes(const std::string& path, int page, const QString& word,
                                       bool within = false);

 private:
  std::filesystem::path folder_;
  int written_ = 0;
};

}  // namespace verdant::testing
