// Rich-text runs: attribute defaults, run lists built from spans and written
// back, and edits that keep every other character's style.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "appearance/richtext/rich_text_keys.h"
#include "appearance/richtext/rich_text_run_list.h"
#include "appearance/richtext/run_attributes.h"
#include "appearance/richtext/span_text.h"
#include "core/agg/agg_containers.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "tests/support/live_host.h"

namespace vidadi {
namespace {

// Builds span arrays in memory, turns them into run lists and checks what the lists do to text,
// style, positions and line ends. Spans made by the helpers go through BuildFromSpans into a
// RichTextRunList; edits then change that list in place, and the outcome is compared as plain
// strings, one per run, so a wrong run boundary shows even when the joined text is right.
// Attribute names and most attribute values are atoms interned by the host, so the fixture brings
// the host up before each test body runs.
SXAtom A(const char* name) { return gHost.core->InternAtom(name); }

// Initialised by position, as in {"Times", false, true}, so the order of the fields matters to the
// callers. A field left at its default writes no entry at all, which is not the same as writing
// false.
struct Style {
  const char* family = nullptr;
  bool bold = false;
  bool paragraphEnd = false;
};

CAgg Span(const std::u16string& text, Style style = {}) {
  CAgg span;
  span.AsAtomDict();
  SetSpanText(span, text);
  // The family is stored as an array holding one atom, the shape GetFontFamilies reads back as a
  // list.
  if (style.family) span.EntryByAtom(A("fontFamily")).AsArray().PushBack(CAgg(A(style.family)));
  if (style.bold) span.EntryByAtom(A("fontWeight")) = CAgg(std::int32_t{700});
  // Written only when true, so the tests can take a missing entry from FindEntry to mean that no
  // paragraph ends here.
  if (style.paragraphEnd) span.EntryByAtom(A("endParagraph")) = CAgg(true);
  return span;
}

// Takes the spans by value so that each one can be moved into the array.
CAgg Spans(std::vector<CAgg> spans) {
  CAgg array;
  for (CAgg& span : spans) array.AsArray().PushBack(std::move(span));
  return array;
}

std::vector<std::u16string> Texts(const RichTextRunList& list) {
  std::vector<std::u16string> texts;
  for (const RichTextRun& run : list) texts.push_back(run.text());
  return texts;
}

class RichTextRuns : public ::testing::Test {
 protected:
  void SetUp() override { verdant::testing::LiveHost(); }
};

TEST_F(RichTextRuns, AttributesReadWithTheirDefaults) {
  CAgg empty;
  empty.AsAtomDict();
  EXPECT_EQ(RunAttributes::GetFontWeight(empty), 400);
  EXPECT_EQ(RunAttributes::GetFontStyle(empty), A("normal"));
  EXPECT_EQ(RunAttributes::GetFontStretch(empty), A("Normal"));
  EXPECT_EQ(RunAttributes::GetTextSize(empty), Fixed{});
  EXPECT_TRUE(RunAttributes::GetFontFamilies(empty).empty());
  // Has to follow the reads above: EntryByAtom creates an entry that is missing, so a getter built
  // on it would leave the dictionary filled.
  EXPECT_TRUE(empty.AsAtomDict().empty()) << "reading must not insert entries";

  CAgg span = Span(u"x", {"Times"});
  // A stored weight of 0 counts as no weight, so the getter still answers 400.
  span.EntryByAtom(A("fontWeight")) = CAgg(std::int32_t{0});
  span.EntryByAtom(A("textSize")) = CAgg(10.5);
  span.EntryByAtom(A("underline")) = CAgg(true);
  EXPECT_EQ(RunAttributes::GetFontWeight(span), 400);
  EXPECT_EQ(RunAttributes::GetTextSize(span), Fixed::FromDouble(10.5));
  EXPECT_TRUE(RunAttributes::GetUnderline(span));
  EXPECT_FALSE(RunAttributes::GetStrikethrough(span));
  EXPECT_EQ(RunAttributes::GetFontFamilies(span), std::vector<SXAtom>{A("Times")});

  // Only center and right are expected to give their own value; justify falls back to left.
  const struct {
    const char* alignment;
    RunAlignment expected;
  } alignments[] = {
      {"center", kRunAlignCenter}, {"right", kRunAlignRight}, {"justify", kRunAlignLeft}};
  for (const auto& c : alignments) {
    span.EntryByAtom(A("alignment")) = CAgg(A(c.alignment));
    EXPECT_EQ(RunAttributes::GetAlignment(span), c.expected) << c.alignment;
  }

  RunAttributeRecord record(empty);
  const ColorValue black = ColorFromRGB24(0);
  EXPECT_TRUE(ColorValuesEqual(&record.fallbackColor, &black));
  // 0xFF8000 has red 255, which becomes exactly 1.0, and green 128, which becomes 128/255, about
  // 0.502. Fixed point can only approximate the latter, hence the tolerance.
  record.attributes.EntryByAtom(A("textColor")) = CAgg(ColorFromRGB24(0xFF8000));
  const ColorValue color = RunAttributes::GetTextColor(record);
  EXPECT_EQ(color.space, kColorRGB);
  EXPECT_EQ(color.components[0], Fixed::FromDouble(1.0));
  EXPECT_NEAR(color.components[1].ToDouble(), 128.0 / 255.0, 1e-4);
}

TEST_F(RichTextRuns, StyleComparisonIgnoresFontNameAndEmptyEntries) {
  CAgg a = Span(u"one", {"Times"});
  CAgg b = Span(u"two", {"Times"});
  // Only one of the two spans names a textFont, and the styles must still compare equal.
  a.EntryByAtom(A("textFont")) = CAgg(A("TiRo"));
  b.EntryByAtom(A("underline"));  // present but empty
  EXPECT_TRUE(RunAttributes::StyleEquals(a, b));
  EXPECT_FALSE(RunAttributes::TextEquals(a, b));
  b.EntryByAtom(A("superscript")) = CAgg(true);
  EXPECT_FALSE(RunAttributes::StyleEquals(a, b));
}

// The empty middle span must survive as a run of its own. The lengths 6, 0 and 5 put the starts at
// 0, 6 and 6 and the total at 11.
TEST_F(RichTextRuns, SpansRoundTripThroughARunList) {
  CAgg spans =
      Spans({Span(u"Hello ", {"Times", true}), Span(u"", {}), Span(u"world", {"Courier"})});
  RichTextRunList list;
  list.BuildFromSpans(spans, ZilObj{});
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[2].start(), 6);
  EXPECT_EQ(list.TotalLength(), 11);
  EXPECT_TRUE(list.AnyChanged(true));
  EXPECT_FALSE(list.AnyChanged(false));

  CAgg out;
  list.ExportSpans(out);
  ASSERT_EQ(out.AsArray().size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(RunAttributes::StyleEquals(out.AsArray()[i], spans.AsArray()[i])) << i;
    EXPECT_TRUE(RunAttributes::TextEquals(out.AsArray()[i], spans.AsArray()[i])) << i;
  }
  // Building again from the exported spans closes the circle: equal lists show that the export
  // lost nothing Equals looks at.
  RichTextRunList again;
  again.BuildFromSpans(out, ZilObj{});
  EXPECT_TRUE(again.Equals(list));
}

/// Runs of plain text that went through the host's markup and back.
RichTextRunList RunsThroughMarkup(std::u16string_view plain) {
  // The caller owns the cabinet that comes back; both results are destroyed further down.
  const auto conversion = [](SXText text) {
    const SXCabinet spans = gHost.sxExtra->NewCabinet();
    gHost.coreTool->RichTextFromText(text, spans, nullptr);
    return spans;
  };
  const CTextStringPtr units = TextOfUnits(plain);
  const CHostText text(units.get());
  const SXCabinet first = conversion(text.get());
  const CHostText markup = CHostText::Adopt(gHost.coreTool->RichTextToMarkup(first, nullptr, 1));
  const SXCabinet second = conversion(markup.get());
  CAgg spans;
  // The run list is built after both cabinets are destroyed, so spans must not depend on the
  // second one once this call is done.
  spans.AssignAtomCabinet(second);
  gHost.sxExtra->DestroyCabinet(first);
  gHost.sxExtra->DestroyCabinet(second);
  RichTextRunList list;
  list.BuildFromSpans(spans, ZilObj{});
  return list;
}

TEST_F(RichTextRuns, PlainTextComesBackExactlyThroughMarkup) {
  // The samples cover characters that markup has to escape and all three line ends, LF, CRLF and
  // CR. The last one puts them side by side, where merging or normalising them would change the
  // text.
  for (const std::u16string plain : {u"a < b & c", u"one\ntwo\r\nthree\rfour\n", u"\n\r\n\r"}) {
    std::u16string joined;
    for (const RichTextRun& run : RunsThroughMarkup(plain)) joined += run.text();
    EXPECT_EQ(joined, plain) << std::string(plain.begin(), plain.end());
  }
}

TEST_F(RichTextRuns, FindingARunAtItsBoundaries) {
  CAgg spans = Spans({Span(u"abc", {"Times"}), Span(u"def", {"Courier"})});
  RichTextRunList list;
  list.BuildFromSpans(spans, ZilObj{});
  // Position 3 is both the end of run 0 and the start of run 1, and the boundary argument picks
  // between them. At the very end, 6, kNext gives 2, the size of the list, so a caller must check
  // the index before using it.
  EXPECT_EQ(list.FindRunAt(3, RunSplit::kKeep, RunBoundary::kNext), 1u);
  EXPECT_EQ(list.FindRunAt(3, RunSplit::kKeep, RunBoundary::kPrevious), 0u);
  EXPECT_EQ(list.FindRunAt(6, RunSplit::kKeep, RunBoundary::kNext), 2u);
  EXPECT_EQ(list.FindRunAt(6, RunSplit::kKeep, RunBoundary::kPrevious), 1u);
  // Splitting changes the list, so this comes after the lookups. The index returned is that of the
  // tail, "bc".
  EXPECT_EQ(list.FindRunAt(1, RunSplit::kSplit, RunBoundary::kNext), 1u);
  EXPECT_EQ(Texts(list), (std::vector<std::u16string>{u"a", u"bc", u"def"}));
}

TEST_F(RichTextRuns, SplittingLeavesTheParagraphEndOnTheTail) {
  // The run covers positions 4 to 10. SplitAt counts from the start of the run, so 2 cuts at
  // position 6, while SetLineEnd takes a position in the whole text.
  RichTextRun run(Span(u"abcdef", {"Times", false, true}), 4, ZilObj{});
  run.SetLineEnd(1, 3, 6);
  const RichTextRun tail = run.SplitAt(2);
  EXPECT_EQ(run.text(), u"ab");
  EXPECT_EQ(tail.text(), u"cdef");
  EXPECT_EQ(tail.start(), 6);
  EXPECT_EQ(tail.end(), 10);
  EXPECT_EQ(FindEntry(run.attributes(), A("endParagraph")), nullptr);
  EXPECT_NE(FindEntry(tail.attributes(), A("endParagraph")), nullptr);
  // The value -1 shows whether GetLineEnd writes to the argument; for a run without a line end it
  // must stay untouched.
  std::int32_t line = -1;
  EXPECT_EQ(run.GetLineEnd(6, &line), 0);
  EXPECT_EQ(line, -1) << "the head lost its line end";
  EXPECT_TRUE(run.IsChanged());
  EXPECT_TRUE(tail.IsChanged());
}

TEST_F(RichTextRuns, LineEndsAreFoundAtTheirPositionOnly) {
  RichTextRun run(Span(u"abcdef"), 10, ZilObj{});
  run.SetLineEnd(1, 2, 13);
  std::int32_t line = 0;
  EXPECT_EQ(run.GetLineEnd(13, &line), 1);
  EXPECT_EQ(line, 2);
  // At 14 the answer is 0, yet line becomes 2 again: a run that has a line end reports its number
  // even when the position differs. Callers must go by the return value, not by line.
  line = 0;
  EXPECT_EQ(run.GetLineEnd(14, &line), 0);
  EXPECT_EQ(line, 2);
  EXPECT_TRUE(run.SetLineNumber(5));
  // Zeros clear the line end, after which there is nothing to renumber and SetLineNumber returns
  // false.
  run.SetLineEnd(0, 0, 0);
  EXPECT_FALSE(run.SetLineNumber(5));
}

TEST_F(RichTextRuns, ReplacingKeepsTheStyleOfWhatStays) {
  // The text is "The cat jumps" with the runs meeting at 8. Replacing 6 to 10 by seven X takes two
  // characters from each run: the first run gets two X back, and the second takes the other five
  // before "mps". Inserting at 8 extends the earlier run, and a run left empty is dropped.
  const struct {
    const char* name;
    std::int32_t from, to;
    std::u16string text;
    std::vector<std::u16string> runs;
  } cases[] = {
      {"word inside one run", 4, 7, u"fox", {u"The fox ", u"jumps"}},
      {"across two runs, longer", 6, 10, u"XXXXXXX", {u"The caXX", u"XXXXXmps"}},
      {"deletion empties a run", 0, 8, u"", {u"jumps"}},
      {"insertion continues the text before", 8, 8, u"!", {u"The cat !", u"jumps"}},
      {"whole text", 0, 13, u"new", {u"new"}},
  };
  for (const auto& c : cases) {
    CAgg spans = Spans({Span(u"The cat ", {"Times"}), Span(u"jumps", {"Courier"})});
    RichTextRunList list;
    list.BuildFromSpans(spans, ZilObj{});
    list.ReplaceRange(c.text, c.from, c.to);
    EXPECT_EQ(Texts(list), c.runs) << c.name;
    // Runs must stay contiguous from 0 after an edit, each starting where the one before ends.
    std::int32_t start = 0;
    for (const RichTextRun& run : list) {
      EXPECT_EQ(run.start(), start) << c.name;
      start = run.end();
    }
  }
  // The second run kept its own family when it took the overflow.
  CAgg spans = Spans({Span(u"ab", {"Times"}), Span(u"cd", {"Courier"})});
  RichTextRunList list;
  list.BuildFromSpans(spans, ZilObj{});
  list.ReplaceRange(u"WXYZ!", 1, 3);
  ASSERT_EQ(Texts(list), (std::vector<std::u16string>{u"aW", u"XYZ!d"}));
  EXPECT_EQ(RunAttributes::GetFontFamilies(list[1].attributes()),
            std::vector<SXAtom>{A("Courier")});
}

TEST_F(RichTextRuns, EqualNeighboursJoinButParagraphEndsStay) {
  CAgg spans = Spans({Span(u"ab", {"Times"}), Span(u"XY", {"Courier"}), Span(u"cd", {"Times"}),
                      Span(u"ef", {"Times", false, true}), Span(u"gh", {"Times"})});
  RichTextRunList list;
  list.BuildFromSpans(spans, ZilObj{});
  // Removing "XY" brings "ab", "cd" and "ef" together in one style. They join although "ef" ends a
  // paragraph, and the joined run takes over that mark; "gh" stays apart because nothing may join
  // behind a paragraph end.
  list.ReplaceRange(u"", 2, 4);
  EXPECT_EQ(Texts(list), (std::vector<std::u16string>{u"abcdef", u"gh"}));
  EXPECT_NE(FindEntry(list[0].attributes(), A("endParagraph")), nullptr);

  // Typing after a closed paragraph starts a new run instead of joining it.
  RichTextRunList closed;
  CAgg one = Spans({Span(u"end", {"Times", false, true})});
  closed.BuildFromSpans(one, ZilObj{});
  closed.ReplaceRange(u"next", 3, 3);
  EXPECT_EQ(Texts(closed), (std::vector<std::u16string>{u"end", u"next"}));
  EXPECT_EQ(FindEntry(closed[1].attributes(), A("endParagraph")), nullptr);
}

}  // namespace
}  // namespace vidadi
