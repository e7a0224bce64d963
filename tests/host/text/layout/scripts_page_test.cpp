// A page of laid-out text in the scripts the standard fonts cannot show,
// judged by the outside tools: it must pass qpdf's check, render in two
// renderers, give its text back through extraction, and show a box where no
// font has the character.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/host/text/layout/layout_test_document.h"

namespace verdant::testing {
namespace {

struct ScriptLine {
  const char* name;
  std::u16string text;
  std::string expected;  // what extraction must give back, UTF-8
};

const std::vector<ScriptLine>& Lines() {
  static const std::vector<ScriptLine> lines = {
      {"Latin", u"Latin: Hello, world", "Hello, world"},
      {"Greek", u"Greek: Καλημέρα κόσμε", "Καλημέρα κόσμε"},
      {"Cyrillic", u"Cyrillic: Привет, мир", "Привет, мир"},
      {"Japanese", u"Japanese: こんにちは世界", "こんにちは世界"},
      {"Chinese", u"Chinese: 你好，世界", "你好，世界"},
      {"Arabic", u"Arabic: مرحبا", "مرحبا"},
      {"Hebrew", u"Hebrew: שלום", "שלום"},
  };
  return lines;
}

constexpr double kMissingX = 300;
constexpr double kMissingY = 100;
constexpr int kPageHeight = 600;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Dark pixels of a binary greyscale picture (P5) inside a PDF-space square.
int DarkPixels(const std::string& pgm, double left, double bottom, double size) {
  std::size_t at = 0;
  int fields[3] = {0, 0, 0};
  at = pgm.find('\n') + 1;
  for (int& field : fields) {
    while (pgm[at] == '#') at = pgm.find('\n', at) + 1;
    std::size_t used = 0;
    field = std::stoi(pgm.substr(at), &used);
    at += used + 1;
  }
  const int width = fields[0];
  int dark = 0;
  for (int y = kPageHeight - static_cast<int>(bottom + size); y < kPageHeight - bottom; ++y)
    for (int x = static_cast<int>(left); x < left + size; ++x)
      if (static_cast<unsigned char>(pgm[at + static_cast<std::size_t>(y * width + x)]) < 128)
        ++dark;
  return dark;
}

class ScriptsPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    context_ = TextServices().OpenContext(page_.doc(), 0, 1);
    const VerdTextAttributes attributes = Attributes("Helvetica", 16);
    double y = 560;
    for (const ScriptLine& line : Lines()) {
      const OwnedText text(line.text);
      const FixedPoint origin{Fixed::FromInt(20), Fixed::FromDouble(y)};
      page_.AddToPage(
          TakeContent(TextServices().LayoutTextAt(context_, text.get(), &attributes, &origin, 0)),
          context_);
      y -= 40;
    }
    // A wrapped paragraph that mixes them, in a box of its own.
    const OwnedText mixed(
        u"Wrapped: English words, עברית שלום עולם, العربية مرحبا بالعالم, "
        u"日本語の文章は空白なしで折り返す, Ελληνικά και Русский.");
    const FixedRect box{Fixed::FromInt(20), Fixed::FromInt(260), Fixed::FromInt(220),
                        Fixed::FromInt(120)};
    page_.AddToPage(TakeContent(TextServices().LayoutPlainText(context_, mixed.get(), &attributes,
                                                               &box, kVerdLayoutWrap)),
                    context_);
    const OwnedText missing(u"\U0010FFFD");
    const FixedPoint at{Fixed::FromDouble(kMissingX), Fixed::FromDouble(kMissingY)};
    page_.AddToPage(
        TakeContent(TextServices().LayoutTextAt(context_, missing.get(), &attributes, &at, 0)),
        context_);
    // ctest runs the tests at once: each writes its own file.
    path_ = page_.Save(
        std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".pdf");
  }
  void TearDown() override { TextServices().CloseContext(context_); }

  LayoutTestDocument page_;
  VerdTextContext context_ = nullptr;
  std::string path_;
};

TEST_F(ScriptsPageTest, PassesTheCheckAndRendersInBothRenderers) {
  int status = 0;
  const std::string check = RunCommand("qpdf --check '" + path_ + "'", &status);
  EXPECT_EQ(status, 0) << check;
  EXPECT_EQ(check.find("WARNING"), std::string::npos) << check;
  const std::string poppler =
      RunCommand("pdftoppm -r 72 -png '" + path_ + "' '" + path_ + "-poppler'", &status);
  EXPECT_EQ(status, 0) << poppler;
  EXPECT_EQ(poppler, "");
  const std::string mupdf =
      RunCommand("mutool draw -q -r 72 -o '" + path_ + "-mupdf.png' '" + path_ + "'", &status);
  EXPECT_EQ(status, 0) << mupdf;
  EXPECT_EQ(mupdf.find("error"), std::string::npos) << mupdf;
  // The build of mutool lacks colour management and says so; that is no fault of the file.
  const std::string noise = "warning: ICC support is not available\n";
  std::string complaints = mupdf;
  if (const std::size_t at = complaints.find(noise); at != std::string::npos)
    complaints.erase(at, noise.size());
  EXPECT_EQ(complaints.find("warning"), std::string::npos) << mupdf;
}

TEST_F(ScriptsPageTest, ExtractionGivesEveryScriptBack) {
  int status = 0;
  const std::string text = RunCommand("pdftotext -enc UTF-8 '" + path_ + "' -", &status);
  ASSERT_EQ(status, 0) << text;
  for (const ScriptLine& line : Lines())
    EXPECT_NE(text.find(line.expected), std::string::npos) << line.name << " in:\n" << text;
}

TEST_F(ScriptsPageTest, EmbedsEveryFontAsASubset) {
  int status = 0;
  const std::string fonts = RunCommand("pdffonts '" + path_ + "'", &status);
  ASSERT_EQ(status, 0) << fonts;
  std::size_t count = 0;
  for (std::size_t at = fonts.find("CID TrueType"); at != std::string::npos;
       at = fonts.find("CID TrueType", at + 1)) {
    const std::size_t end = fonts.find('\n', at);
    EXPECT_NE(fonts.substr(at, end - at).find("yes yes yes"), std::string::npos) << fonts;
    ++count;
  }
  EXPECT_GE(count, 2U) << fonts;  // a fallback font besides the Latin one
}

TEST_F(ScriptsPageTest, ACharacterNoFontHasShowsABox) {
  int status = 0;
  const std::string base = path_ + "-grey";
  RunCommand("pdftoppm -r 72 -gray '" + path_ + "' '" + base + "'", &status);
  ASSERT_EQ(status, 0);
  const std::string pgm = ReadFile(base + "-1.pgm");
  ASSERT_FALSE(pgm.empty());
  EXPECT_GT(DarkPixels(pgm, kMissingX, kMissingY, 12), 10);
}

}  // namespace
}  // namespace verdant::testing
