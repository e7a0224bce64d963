#pragma once
// A rich text seen whole: its runs, their joined characters, and the run
// that holds a character, for wrapping the text line by line.

#include <cstddef>
#include <cstdint>
#include <string>

#include "appearance/richtext/rich_text_run_list.h"

namespace vidadi {

class RichTextView {
 public:
  /// The view works on the caller's runs, which must outlive it.
  explicit RichTextView(RichTextRunList& runs);

  /// The joined characters of all runs.
  const std::u16string& text() const { return text_; }
  RichTextRunList& runs() { return runs_; }

  /// Moves to the run whose [start, end) holds the index (the first or last
  /// run when none does) and answers its position in the list.
  std::size_t SeekRun(std::int32_t index);
  /// New runs, one per overlap of a run with [start, end), in the runs'
  /// styles; an empty range gives one empty run of the current run's style.
  RichTextRunList SubRuns(std::int32_t start, std::int32_t end);
  /// The line-end flag of the run holding `position - 1` when a wrapped line
  /// ends at `position`; 0 otherwise.
  std::int32_t LineEndAt(std::int32_t position);
  /// Re-reads the runs' characters after they were edited.
  void Refresh();

 private:
  RichTextRunList& runs_;
  std::size_t current_ = 0;
  std::u16string text_;
};

}  // namespace vidadi
