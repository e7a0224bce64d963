// The PDF library's input over a host file answers as the library's own
// input over the same file, also where lines and reads cross its windows.
#include <gtest/gtest.h>

#include <qpdf/FileInputSource.hh>

#include <cstdio>
#include <fstream>
#include <string>

#include "host/document/model/host_file_input.h"
#include "host/runtime/core/host_errors.h"
#include "host/runtime/files/served_file.h"
#include "tests/host/document/sample_pdfs.h"

namespace verdant {
namespace {

constexpr qpdf_offset_t kWindow = 64 * 1024;

/// Lines of every length and line end; then, for an input whose window
/// starts at their first byte, a line whose run of line ends crosses the
/// window's edge and a line longer than a window; no line end at the end.
struct Content {
  std::string text;
  qpdf_offset_t endRunAcrossEdge = 0;
  qpdf_offset_t longLine = 0;
};

Content MakeContent() {
  Content content;
  std::string& text = content.text;
  const char* const ends[] = {"\n", "\r\n", "\r", "\n\n\r"};
  for (int i = 0; i < 300; ++i)
    text += std::string(static_cast<std::size_t>(i % 97), static_cast<char>('a' + i % 26)) +
            ends[i % 4];
  content.endRunAcrossEdge = static_cast<qpdf_offset_t>(text.size());
  text += std::string(kWindow - 2, 'z') + "\r\n\n\r\nnext\n";
  content.longLine = static_cast<qpdf_offset_t>(text.size());
  text += std::string(kWindow + 100, 'y') + "\r\ntail";
  return content;
}

TEST(HostFileInput, AnswersAsTheLibrarysOwnInput) {
  testing::SamplePdfs files;
  const std::string path = (files.folder() / "lines.txt").string();
  const Content content = MakeContent();
  std::ofstream(path, std::ios::binary) << content.text;
  SXFile file = nullptr;
  ASSERT_EQ(OpenFileAt(path, kFileModeRead, &file), kFileErrNone);
  FileInputSource theirs(path.c_str());
  const auto size = static_cast<qpdf_offset_t>(content.text.size());

  for (const qpdf_offset_t at :
       {qpdf_offset_t{0}, qpdf_offset_t{1}, qpdf_offset_t{777}, content.endRunAcrossEdge,
        content.longLine, content.longLine + 50, size - 2, size}) {
    SCOPED_TRACE(at);
    HostFileInput ours(file, path);  // its window starts where it is first read
    ours.seek(at, SEEK_SET);
    theirs.seek(at, SEEK_SET);
    EXPECT_EQ(ours.findAndSkipNextEOL(), theirs.findAndSkipNextEOL());
    EXPECT_EQ(ours.tell(), theirs.tell());
    for (const std::size_t length : {std::size_t{1}, std::size_t{300}, std::size_t{70000}}) {
      std::string a(length, '\0'), b(length, '\0');
      const qpdf_offset_t from = ours.tell();
      a.resize(ours.read(a.data(), length));
      b.resize(theirs.read(b.data(), length));
      EXPECT_EQ(a, b);
      EXPECT_EQ(ours.getLastOffset(), from);
      EXPECT_EQ(ours.tell(), theirs.tell());
    }
    char a = 0, b = 0;
    if (ours.read(&a, 1) == 1 && theirs.read(&b, 1) == 1) {
      ours.unreadCh(a);  // only the character just read may be given back
      theirs.unreadCh(b);
      EXPECT_EQ(ours.tell(), theirs.tell());
      EXPECT_EQ(ours.read(&a, 1), theirs.read(&b, 1));
      EXPECT_EQ(a, b);
    }
  }
  HostFileInput ours(file, path);
  ours.seek(-4, SEEK_END);
  theirs.seek(-4, SEEK_END);
  EXPECT_EQ(ours.tell(), theirs.tell());
  ours.seek(2, SEEK_CUR);
  theirs.seek(2, SEEK_CUR);
  EXPECT_EQ(ours.tell(), theirs.tell());
  EXPECT_THROW(ours.seek(-1, SEEK_SET), HostError);
  CloseFile(file);
}

}  // namespace
}  // namespace verdant
