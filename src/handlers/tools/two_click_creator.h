#pragma once
// CVXAnnotTool::TwoClickAnnotCreator: a comment between two points, made by
// press-drag-release or by a click and a second click (lines, squares,
// circles, callouts). A state machine: the press begins it, the page view's
// events step it.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "handlers/tools/creation_event.h"
#include "handlers/tools/creation_page.h"
#include "handlers/tools/creation_preview.h"
#include "handlers/tools/vx_annot_tool.h"
#include "verd_annot_handler_record.h"

namespace vidadi {

class CVXAnnotTool::TwoClickAnnotCreator {
 public:
  /// The two points in the page's space, on the page where the run began.
  using CompleteProc = std::function<void(const CreationPage& page, const DoublePoint& start,
                                          const DoublePoint& end)>;
  /// Told at the end of every run that did not get cancelled from outside.
  using FinishedProc = std::function<void()>;
  /// Writes the look of the comment from the start to the pointer, both in
  /// the page's space.
  using PreviewProc = std::function<void(CContentStreamWriter& writer, const DoublePoint& start,
                                         const DoublePoint& current)>;

  enum class State { kDragging = 0, kFirstPress = 1, kIdle = 2, kWaiting = 3, kSecondPress = 4 };

  /// Points closer than this (page units) are one point.
  static constexpr double kMinDistance = 1.0;

  TwoClickAnnotCreator(CompleteProc complete, FinishedProc finished, PointConstraint constraint,
                       VerdCursor cursor);
  ~TwoClickAnnotCreator();
  TwoClickAnnotCreator(const TwoClickAnnotCreator&) = delete;
  TwoClickAnnotCreator& operator=(const TwoClickAnnotCreator&) = delete;

  /// Begins a creation from a press; the page view's events then step it
  /// until the comment is made, the user gives up or presses Escape.
  void Begin(const PagePointer& press);
  /// One event of the creation under way; false once it is over.
  bool Step(PointerKind kind, const PagePointer& at);
  /// The comment type's look while the user drags; none shows nothing.
  void SetPreview(PreviewProc preview) { preview_ = std::move(preview); }
  bool IsIdle() const { return state_ == State::kIdle; }
  /// Stops without telling the finished procedure.
  void Cancel();
  State state() const { return state_; }
  /// The window system's time stamp (ms) of the event being stepped, or of
  /// the press before the first step.
  std::uint64_t eventTimeMs() const { return eventMs_; }

 private:
  struct CreationInfo {
    CreationPage page;
    DoublePoint start;               // device
    std::optional<DoublePoint> end;  // device
    std::unique_ptr<CreationPreview> preview;
  };

  void Advance(CreationEvent event, const DoublePoint& pointer);
  DoublePoint Constrain(const DoublePoint& pointer) const;
  bool FarFromStart(const DoublePoint& pointer) const;
  void ShowPreview(const DoublePoint& pointer);
  void Complete(const DoublePoint& end);
  void Finish();

  CompleteProc complete_;
  FinishedProc finished_;
  PreviewProc preview_;
  PointConstraint constraint_;
  VerdCursor cursor_;
  std::optional<CreationInfo> info_;
  DoublePoint previous_;  // the unconstrained pointer of the last event
  std::uint64_t eventMs_ = 0;
  State state_ = State::kIdle;
};

}  // namespace vidadi
