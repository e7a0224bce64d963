// Line-breaking classes, measuring and wrapping of plain text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "appearance/traverse/line_break_class.h"
#include "appearance/traverse/string_traverser.h"
#include "appearance/traverse/text_wrapping.h"
#include "tests/appearance/traverse/font_dicts.h"
#include "tests/support/live_host.h"

namespace vidadi {
namespace {

using testing::ScratchDoc;

// Widths here are in ems, the unit MeasureTextWidth answers in; a glyph width of 500 in a font
// dictionary is 0.5 em.
Fixed Em(double value) { return Fixed::FromDouble(value); }

class TextWrapping : public ::testing::Test {
 protected:
  // Runs after the fixture is constructed, so a ScratchDoc has to be a local of the test body; as
  // a plain member it would call the host before this line has started it.
  void SetUp() override { verdant::testing::LiveHost(); }
};

// The second argument of GetLineBreakClass picks the Japanese classes. Several signs change with
// it, such as U+00A7 from kAL to kOP, while surrogates are classed by unit, high ones kSH and low
// ones kSL.
TEST_F(TextWrapping, CodeUnitsHaveTheirBreakingClasses) {
  const struct {
    char16_t unit;
    LineBreakClass general, japanese;
  } cases[] = {
      {u'a', kAL, kAL},
      {u' ', kSP, kSP},
      {u'(', kOP, kOP},
      {u'\r', kCR, kCR},
      {u'\n', kLF, kLF},
      {u'\u3041', kNS, kCL},
      {u'\u4E00', kID, kID},
      {u'\u00A7', kAL, kOP},
      {u'\u2019', kQU, kCL},
      {char16_t{0xD800}, kSH, kSH},
      {char16_t{0xDFFF}, kSL, kSL},
      {u'\uAC00', kID, kID},
      {u'\u3005', kNS, kCL},
      {u'\uFFE5', kPR, kOP},
      {u'\u0301', kCM, kCM},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GetLineBreakClass(c.unit, false), c.general) << std::hex << int(c.unit);
    EXPECT_EQ(GetLineBreakClass(c.unit, true), c.japanese) << std::hex << int(c.unit);
  }
}

TEST_F(TextWrapping, TextsWrapAtWidthsWithoutAFont) {
  // Without a font every character is one em wide.
  const struct {
    // A line broken for width gets a "\n" added, a line ended by "\r" keeps it, and the last line
    // gets nothing. A "\n" already in the text does not break it. Spaces may hang past the width,
    // so "ab    " stays whole at width 3, and a line takes at least one character even when that
    // is too wide, as "x" at 0.5 shows.
    std::u16string text;
    double width;
    // Zero means no limit. With a limit of 2, "abcdefghi" at width 3 loses "ghi", and "def" ends
    // without a "\n" because it is the last line kept.
    std::int32_t limit;
    std::vector<std::u16string> lines;
  } cases[] = {
      {u"", 5, 0, {u""}},
      {u"abc\rdef", 10, 0, {u"abc\r", u"def"}},
      {u"abc\ndef", 10, 0, {u"abc\ndef"}},
      {u"abc\r", 10, 0, {u"abc\r"}},
      {u"abcdefgh", 3, 0, {u"abc\n", u"def\n", u"gh"}},
      {u"one two three", 8, 0, {u"one two \n", u"three"}},
      {u"ab    cd", 3, 0, {u"ab    \n", u"cd"}},
      {u"a verylongword", 5, 0, {u"a \n", u"veryl\n", u"ongwo\n", u"rd"}},
      {u"abcdefghi", 3, 2, {u"abc\n", u"def"}},
      {u"\u65E5\u672C\u8A9E\u306E\u30C6\u30AD\u30B9\u30C8",
       3,
       0,
       {u"\u65E5\u672C\u8A9E\n", u"\u306E\u30C6\u30AD\n", u"\u30B9\u30C8"}},
      {u"(ab) cd", 2, 0, {u"(a\n", u"b) \n", u"cd"}},
      {u"x", 0.5, 0, {u"x"}},
  };
  for (const auto& c : cases) {
    std::vector<std::u16string> lines;
    const std::int32_t count = WrapTextIntoLines(c.text, ZilObj{}, Em(c.width), lines, c.limit);
    EXPECT_EQ(lines, c.lines) << std::string(c.text.begin(), c.text.end());
    EXPECT_EQ(count, static_cast<std::int32_t>(c.lines.size()));
    // Counting alone must agree with wrapping, the limit included.
    EXPECT_EQ(CountWrappedLines(c.text, ZilObj{}, Em(c.width), c.limit), count);
  }
}

TEST_F(TextWrapping, AMonitorSeesEachLineAndCanStop) {
  struct Recorder : WrapMonitor {
    std::vector<std::pair<std::int32_t, std::int32_t>> found;
    std::int32_t finished = -1, stoppedAt = -1;
    bool LineFound(std::int32_t start, std::int32_t end, std::int32_t index) override {
      found.emplace_back(start, end);
      return index < 1;
    }
    void Finished(std::int32_t count) override { finished = count; }
    void Stopped(std::int32_t position, std::int32_t) override { stoppedAt = position; }
  } recorder;
  const CStringTraverser traverser(u"aaa bbb ccc", ZilObj{});
  // The refused line was still reported, so found holds two ranges, while the result counts only
  // the accepted one. Stopped is called in place of Finished, which leaves finished at -1.
  EXPECT_EQ(traverser.Wrap(nullptr, Em(4), 0, &recorder), 1);
  EXPECT_EQ(recorder.found, (std::vector<std::pair<std::int32_t, std::int32_t>>{{0, 4}, {4, 8}}));
  EXPECT_EQ(recorder.finished, -1);
  EXPECT_EQ(recorder.stoppedAt, 9);
}

TEST_F(TextWrapping, WidthsComeFromTheFontsOwnWidths) {
  const ScratchDoc scratch;
  const ZilObj font = scratch.SimpleFont(scratch.Name("WinAnsiEncoding"));
  ScratchDoc::Put(font, "FirstChar", scratch.Int(32));
  ScratchDoc::Put(font, "LastChar", scratch.Int(67));
  // One entry for each code from FirstChar to LastChar, 67 - 32 + 1 = 36, so the width of a code
  // sits at the code less 32.
  std::vector<ZilObj> widths(36, scratch.Int(0));
  widths[0] = scratch.Int(250);        // space
  widths[65 - 32] = scratch.Int(500);  // A
  widths[66 - 32] = scratch.Int(600);  // B
  widths[67 - 32] = scratch.Int(700);  // C
  // Filled in a loop because ScratchDoc::Array takes only an initializer list, not a vector.
  const ZilObj array = scratch.Array({});
  for (std::size_t i = 0; i < widths.size(); ++i)
    gHost.zil->ArrayPut(array, static_cast<std::int32_t>(i), widths[i]);
  ScratchDoc::Put(font, "Widths", array);
  const ZilObj descriptor = scratch.Dict();
  ScratchDoc::Put(descriptor, "MissingWidth", scratch.Int(100));
  ScratchDoc::Put(font, "FontDescriptor", descriptor);

  EXPECT_EQ(MeasureTextWidth(u"ABC", font, true), Em(1.8));
  // Z is code 90, beyond LastChar 67, so it takes MissingWidth: 0.5 + 0.1 = 0.6.
  EXPECT_EQ(MeasureTextWidth(u"AZ", font, true), Em(0.6)) << "past LastChar: the missing width";
  // The last argument says whether trailing spaces count; the difference is the one space of 250.
  EXPECT_EQ(MeasureTextWidth(u"AB ", font, true) - MeasureTextWidth(u"AB ", font, false), Em(0.25));
  EXPECT_EQ(MeasureTextWidth(u"AB ", ZilObj{}, true), Em(3));
  EXPECT_EQ(MeasureTextWidth(u"AB ", ZilObj{}, false), Em(2));

  std::vector<std::u16string> lines;
  // "AAA " measures 1.75 and another B would make 2.35, over the 1.8 allowed. "BB " measures 1.45,
  // and a C would make 2.15.
  EXPECT_EQ(WrapTextIntoLines(u"AAA BB CC", font, Em(1.8), lines, 0), 3);
  EXPECT_EQ(lines, (std::vector<std::u16string>{u"AAA \n", u"BB \n", u"CC"}));
}

TEST_F(TextWrapping, CidFontsMeasureThroughTheirEmbeddedMap) {
  const ScratchDoc scratch;
  // Codes are UTF-16 units; the embedded map sends A-C to CIDs 10-12 and
  // U+3042 to CID 40.
  const std::string cmap =
      "/CIDInit /ProcSet findresource begin 12 dict begin begincmap\n"
      "1 begincodespacerange <0000> <FFFF> endcodespacerange\n"
      "1 begincidrange <0041> <0043> 10 endcidrange\n"
      "1 begincidchar <3042> 40 endcidchar\n"
      "endcmap CMapName currentdict /CMap defineresource pop end end\n";
  const SXStream source = gHost.support->OpenMemoryStream(cmap.data(), cmap.size());
  const ZilObj attributes = scratch.Dict();
  ScratchDoc::Put(attributes, "CMapName", scratch.Name("Test-UTF16-H"));
  const ZilObj stream = gHost.zil->NewStream(scratch.doc(), source, 0, false, attributes, ZilObj{},
                                             static_cast<std::int64_t>(cmap.size()));
  gHost.support->CloseStream(source);

  const ZilObj font = scratch.CidFont("Identity", "Identity-H");
  // Replaces the Encoding name that CidFont set, so that codes go through the embedded map instead
  // of Identity-H.
  ScratchDoc::Put(font, "Encoding", stream);
  // CidFont returns the outer font only, but DW and W belong to its descendant, which has to be
  // fetched back.
  const ZilObj descendant =
      gHost.zil->ArrayGet(gHost.zil->DictGet(font, gHost.core->InternAtom("DescendantFonts")), 0);
  // DW is the width of any CID that W does not list. W below uses both of its forms: a first CID
  // with a list of widths, then a first and last CID with one width for the range.
  ScratchDoc::Put(descendant, "DW", scratch.Int(1000));
  // CIDs 10-11 are 400 wide, 12 is 600, 40 is 900.
  ScratchDoc::Put(
      descendant, "W",
      scratch.Array({scratch.Int(10),
                     scratch.Array({scratch.Int(400), scratch.Int(400), scratch.Int(600)}),
                     scratch.Int(40), scratch.Int(40), scratch.Int(900)}));
  EXPECT_EQ(MeasureTextWidth(u"ABC", font, true), Em(1.4));
  // Z is in neither mapping, so it becomes CID 0, which W does not list, and takes DW: 0.9 + 1.0 =
  // 1.9.
  EXPECT_EQ(MeasureTextWidth(u"\u3042Z", font, true), Em(1.9)) << "an unmapped code has CID 0";
}

}  // namespace
}  // namespace vidadi
