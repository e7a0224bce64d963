#pragma once
// CVXInkToolBase: what the pencil and its eraser share. A press either
// draws a stroke or erases (IsErasing decides). A stroke drawn soon after
// the last one, on the same page, joins the Ink comment the tool made
// last; the tool forgets that comment when it is deleted.

#include <chrono>
#include <cstdint>

#include "core/geometry/double_point.h"
#include "handlers/ink/ink_strokes.h"
#include "handlers/tools/vx_annot_tool.h"
#include "model/pd_annot_observer.h"

namespace vidadi {

class CreationPage;

class CVXInkToolBase : public CVXAnnotTool, public CPDAnnotObserver {
 public:
  /// Strokes at most this far apart make one comment.
  static constexpr std::chrono::microseconds kContinuationWindow{1562500};

  /// Watches every annotation, for the one made last.
  CVXInkToolBase();
  ~CVXInkToolBase() override;

  bool DoClick(const PagePointer& press) override;
  bool DefaultSticky() override { return true; }

  /// Drops the comment made last when it is this one.
  void ForgetAnnot(CPDAnnot* annot);
  /// Whether a press now erases instead of drawing.
  virtual bool IsErasing() = 0;
  /// Whether a stroke begun at `eventMs` (an event's own time stamp: the
  /// press's, or for the cursor the move's) on the page joins the comment
  /// made last.
  bool IsInkContinuation(const CreationPage& page, std::uint64_t eventMs) const;

  void OnWillDelete(CPDAnnot* annot) override { ForgetAnnot(annot); }

 private:
  /// Follows the stroke from the press; Keep has it once the button is up.
  void Draw(const CreationPage& page, const PagePointer& press, bool continuing);
  void Keep(const CreationPage& page, const InkStroke& stroke, std::uint64_t endMs,
            bool continuing);

  CPDAnnot* lastInk_ = nullptr;
  std::uint64_t lastStrokeMs_ = 0;  // the release's event time
};

}  // namespace vidadi
