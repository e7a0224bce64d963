/*
 * Joins the runs' characters into one string and keeps a cursor, current_, on the run last sought,
 * so that lookups moving steadily through the text take few steps. SubRuns and LineEndAt both move
 * that cursor through SeekRun. The string is a copy and the search relies on contiguous starts, so
 * Refresh has to follow an edit of the runs.
 */
#include "appearance/richtext/rich_text_view.h"

#include <algorithm>

namespace vidadi {

RichTextView::RichTextView(RichTextRunList& runs) : runs_(runs) { Refresh(); }

void RichTextView::Refresh() {
  runs_.RecomputePositions();
  text_.clear();
  for (const RichTextRun& run : runs_) text_ += run.text();
  current_ = std::min(current_, runs_.empty() ? 0 : runs_.size() - 1);
}

std::size_t RichTextView::SeekRun(std::int32_t index) {
  if (runs_.empty()) return 0;
  while (current_ > 0 && index < runs_[current_].start()) --current_;
  while (current_ + 1 < runs_.size() && index >= runs_[current_].end()) ++current_;
  return current_;
}

RichTextRunList RichTextView::SubRuns(std::int32_t start, std::int32_t end) {
  RichTextRunList pieces;
  if (runs_.empty()) return pieces;
  if (start >= end) {
    pieces.PushBack(RichTextRun(runs_[SeekRun(start)], 0, u""));
    return pieces;
  }
  std::int32_t position = 0;
  for (std::size_t i = SeekRun(start); i < runs_.size() && runs_[i].start() < end; ++i) {
    const RichTextRun& run = runs_[i];
    const std::int32_t from = std::max(start, run.start());
    const std::int32_t to = std::min(end, run.end());
    // A run without characters overlaps nothing and gives no piece.
    if (from >= to) continue;
    pieces.PushBack(
        RichTextRun(run, position,
                    std::u16string_view(text_).substr(static_cast<std::size_t>(from),
                                                      static_cast<std::size_t>(to - from))));
    position += to - from;
  }
  return pieces;
}

std::int32_t RichTextView::LineEndAt(std::int32_t position) {
  // A line end belongs to the character before it, so position 0 has none.
  if (runs_.empty() || position <= 0) return 0;
  return runs_[SeekRun(position - 1)].GetLineEnd(position, nullptr);
}

}  // namespace vidadi
