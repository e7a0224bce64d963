// Wrapping rich text line by line: stored lines, line ends in the runs, and
// rewrapping after an edit that stops once the lines settle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "appearance/richtext/rich_text_view.h"
#include "appearance/richtext/rich_text_wrap_monitor.h"
#include "appearance/richtext/span_text.h"
#include "appearance/traverse/string_traverser.h"
#include "core/agg/agg_containers.h"
#include "core/host/host_tables.h"
#include "tests/support/live_host.h"

namespace vidadi {
namespace {

SXAtom A(const char* name) { return gHost.core->InternAtom(name); }

CAgg Spans(std::initializer_list<std::pair<std::u16string, const char*>> spans) {
  CAgg array;
  for (const auto& [text, family] : spans) {
    CAgg span;
    span.AsAtomDict();
    SetSpanText(span, text);
    span.EntryByAtom(A("fontFamily")).AsArray().PushBack(CAgg(A(family)));
    array.AsArray().PushBack(std::move(span));
  }
  return array;
}

std::vector<std::u16string> Texts(const WrappedLineList& lines) {
  std::vector<std::u16string> texts;
  for (const WrappedLine& line : lines) texts.push_back(line.text);
  return texts;
}

/// Wraps the view's text (one em a character) with the monitor.
std::int32_t Rewrap(RichTextView& view, WrappedLineList& lines, double width) {
  view.Refresh();
  RichTextWrapMonitor monitor(view, lines);
  const CStringTraverser traverser(view.text(), ZilObj{});
  return traverser.Wrap(nullptr, Fixed::FromDouble(width), 0, &monitor);
}

class RichTextWrap : public ::testing::Test {
 protected:
  void SetUp() override { verdant::testing::LiveHost(); }
};

TEST_F(RichTextWrap, LinesAreStoredAndTheirEndsMarkedInTheRuns) {
  CAgg spans = Spans({{u"aaa bbb ", "Times"}, {u"ccc ddd eee", "Courier"}});
  RichTextRunList runs;
  runs.BuildFromSpans(spans, ZilObj{});
  RichTextView view(runs);
  WrappedLineList lines;
  EXPECT_EQ(Rewrap(view, lines, 4), 5);
  EXPECT_EQ(Texts(lines),
            (std::vector<std::u16string>{u"aaa ", u"bbb ", u"ccc ", u"ddd ", u"eee"}));
  ASSERT_EQ(lines[2].runs.size(), 1u);
  EXPECT_EQ(lines[2].runs[0].start(), 0);
  std::int32_t line = -1;
  EXPECT_EQ(runs[0].GetLineEnd(8, &line), 1);
  EXPECT_EQ(line, 1);
  EXPECT_EQ(runs[1].GetLineEnd(19, &line), 1);
  EXPECT_EQ(line, 4);
  EXPECT_FALSE(runs.AnyChanged(false));

  // The subranges keep their own styles across a run boundary.
  const RichTextRunList pieces = view.SubRuns(6, 10);
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0].text(), u"b ");
  EXPECT_EQ(pieces[1].text(), u"cc");
  EXPECT_EQ(pieces[1].start(), 2);
}

TEST_F(RichTextWrap, AnEditRewrapsUntilTheLinesSettle) {
  // A run keeps the last line end inside it, so lines that end their runs
  // are the ones a rewrap can recognise as stored.
  CAgg spans = Spans({{u"aaa ", "Times"},
                      {u"bbb ", "Courier"},
                      {u"ccc ", "Times"},
                      {u"ddd ", "Courier"},
                      {u"eee ", "Times"},
                      {u"fff", "Courier"}});
  RichTextRunList runs;
  runs.BuildFromSpans(spans, ZilObj{});
  RichTextView view(runs);
  WrappedLineList lines;
  Rewrap(view, lines, 4);
  ASSERT_EQ(lines.size(), 6u);

  runs.ReplaceRange(u"xyz", 4, 7);  // bbb becomes xyz: the same length
  RichTextWrapMonitor monitor(view, lines);
  view.Refresh();
  const CStringTraverser traverser(view.text(), ZilObj{});
  EXPECT_EQ(traverser.Wrap(nullptr, Fixed::FromInt(4), 0, &monitor), 2)
      << "the line after the edit is as stored, so wrapping stops there";
  EXPECT_EQ(monitor.firstChangedLine(), 1);
  EXPECT_EQ(monitor.lastChangedLine(), 1);
  EXPECT_EQ(lines[1].text, u"xyz ");
  EXPECT_EQ(lines.size(), 6u);
  std::int32_t line = -1;
  EXPECT_EQ(runs[5].GetLineEnd(23, &line), 1);
  EXPECT_EQ(line, 5) << "the stored line ends keep their numbers";

  // A longer word moves the rest on: everything is rewrapped and matches a fresh wrap.
  runs.ReplaceRange(u"longer", 8, 11);  // ccc
  Rewrap(view, lines, 4);
  RichTextRunList fresh;
  CAgg again;
  runs.ExportSpans(again);
  fresh.BuildFromSpans(again, ZilObj{});
  RichTextView freshView(fresh);
  WrappedLineList expected;
  Rewrap(freshView, expected, 4);
  EXPECT_EQ(Texts(lines), Texts(expected));
  EXPECT_EQ(Texts(lines).front(), u"aaa ");
}

}  // namespace
}  // namespace vidadi
