/*
 * Compares each newly wrapped line with the stored one, replaces it if it differs and records line
 * ends in the runs. The first LineFound fixes lineOffset_, which the other callbacks add to their
 * index, so it has to come before them. LineFound also reads the line ends left by an earlier
 * wrapping, which LineDone then overwrites. Nothing resets started_ or changed_, so an object
 * serves one wrapping.
 */
#include "appearance/richtext/rich_text_wrap_monitor.h"

#include <algorithm>

namespace vidadi {

RichTextWrapMonitor::RichTextWrapMonitor(RichTextView& view, WrappedLineList& lines)
    : view_(view), lines_(lines) {}

// With stored lines of 5 and 4 characters, start 5 gives 1 and start 4 gives 0.
std::int32_t RichTextWrapMonitor::FirstLineIndex(std::int32_t start) const {
  std::int32_t covered = 0;
  std::int32_t count = 0;
  for (const WrappedLine& line : lines_) {
    covered += static_cast<std::int32_t>(line.text.size());
    if (covered > start) break;
    ++count;
  }
  return count;
}

void RichTextWrapMonitor::NoteChanged(std::int32_t line) {
  if (firstChanged_ < 0 || line < firstChanged_) firstChanged_ = line;
  lastChanged_ = std::max(lastChanged_, line);
  changed_ = true;
}

bool RichTextWrapMonitor::LineFound(std::int32_t start, std::int32_t end, std::int32_t index) {
  if (!started_) {
    started_ = true;
    lineOffset_ = FirstLineIndex(start);
  }
  const auto n = static_cast<std::size_t>(index + lineOffset_);
  WrappedLine line{
      view_.SubRuns(start, end),
      view_.text().substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start))};
  const bool edited = line.runs.AnyChanged(true);
  const bool endMoved = end > start && view_.LineEndAt(end) == 0;
  // Taken before the resize, so that a line just added counts as changed.
  const bool stored = n < lines_.size();
  if (!stored) lines_.resize(n + 1);
  if (force_ || edited || endMoved || !stored || lines_[n].text != line.text ||
      !lines_[n].runs.Equals(line.runs)) {
    lines_[n] = std::move(line);
    NoteChanged(static_cast<std::int32_t>(n));
    return true;
  }
  // A line as it was stored after an edit: the lines after it are too.
  return !changed_;
}

void RichTextWrapMonitor::LineDone(std::int32_t start, std::int32_t end, std::int32_t index) {
  if (end <= start) return;
  RichTextRunList& runs = view_.runs();
  const std::size_t last = view_.SeekRun(end - 1);
  for (std::size_t i = view_.SeekRun(start); i < last; ++i) {
    runs[i].SetLineEnd(0, 0, 0);
    runs[i].ClearChanged();
  }
  // The loop's first SeekRun moved the cursor back to the line's start; this returns it to the
  // line's end.
  view_.SeekRun(end - 1);
  runs[last].SetLineEnd(1, index + lineOffset_, end);
  runs[last].ClearChanged();
}

void RichTextWrapMonitor::Finished(std::int32_t count) {
  // Stored lines beyond the new count are dropped: offset 2 and count 3 leave 5 lines, and
  // lastChanged_ becomes 4.
  lines_.resize(static_cast<std::size_t>(count + lineOffset_));
  lastChanged_ = static_cast<std::int32_t>(lines_.size()) - 1;
}

void RichTextWrapMonitor::Stopped(std::int32_t position, std::int32_t index) {
  RichTextRunList& runs = view_.runs();
  std::int32_t line = index + lineOffset_ + 1;
  // Only a run that has a line end uses up a number.
  for (std::size_t i = view_.SeekRun(position); i < runs.size(); ++i)
    if (runs[i].SetLineNumber(line)) ++line;
}

}  // namespace vidadi
