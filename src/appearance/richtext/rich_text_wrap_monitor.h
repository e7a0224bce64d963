#pragma once
// Keeps the wrapped lines of a rich text, and the line ends its runs record,
// in step with a wrapping of the text.

#include <cstdint>
#include <string>
#include <vector>

#include "appearance/richtext/rich_text_run_list.h"
#include "appearance/richtext/rich_text_view.h"
#include "appearance/traverse/wrap_monitor.h"

namespace vidadi {

/// One wrapped line: its runs and its characters.
struct WrappedLine {
  RichTextRunList runs;
  std::u16string text;
};

/// The lines of a wrapped rich text, kept between wrappings.
using WrappedLineList = std::vector<WrappedLine>;

/// Told each line by the wrapping, it stores the lines that changed and marks
/// each line's end in the run that holds it ("endLine", "endLineNum",
/// "endLineIndex"). Once an edit has been wrapped and a following line comes
/// out as it was stored, it stops the wrapping: the rest is as before.
class RichTextWrapMonitor : public WrapMonitor {
 public:
  RichTextWrapMonitor(RichTextView& view, WrappedLineList& lines);

  bool LineFound(std::int32_t start, std::int32_t end, std::int32_t index) override;
  void LineDone(std::int32_t start, std::int32_t end, std::int32_t index) override;
  void Finished(std::int32_t count) override;
  void Stopped(std::int32_t position, std::int32_t index) override;

  std::int32_t firstChangedLine() const { return firstChanged_; }
  std::int32_t lastChangedLine() const { return lastChanged_; }

 private:
  /// The number of stored lines that lie wholly before the position.
  std::int32_t FirstLineIndex(std::int32_t start) const;
  void NoteChanged(std::int32_t line);

  RichTextView& view_;
  WrappedLineList& lines_;
  bool started_ = false;
  std::int32_t lineOffset_ = 0;
  std::int32_t firstChanged_ = -1;
  std::int32_t lastChanged_ = -1;
  bool changed_ = false;
  bool force_ = false;
};

}  // namespace vidadi
