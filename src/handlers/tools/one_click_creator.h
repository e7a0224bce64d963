#pragma once
// CVXAnnotTool::OneClickAnnotCreator: a click makes a comment at a point, a
// drag makes it over the rectangle dragged (the free-text tool). A state
// machine: the press begins it, the page view's events step it.

#include <functional>
#include <memory>
#include <optional>

#include "core/geometry/double_rect.h"
#include "handlers/tools/creation_page.h"
#include "handlers/tools/creation_preview.h"
#include "handlers/tools/vx_annot_tool.h"

namespace vidadi {

class CVXAnnotTool::OneClickAnnotCreator {
 public:
  /// The point pressed, in the page's space.
  using ClickProc = std::function<void(const CreationPage& page, const DoublePoint& start)>;
  /// The rectangle dragged, in the page's space, its edges in order.
  using DragProc = std::function<void(const CreationPage& page, const DoubleRect& rect)>;

  /// Writes the look of the comment over a rectangle of the page's space,
  /// its edges in order.
  using PreviewProc = std::function<void(CContentStreamWriter& writer, const DoubleRect& rect)>;

  enum class State { kDragging = 0, kPressed = 1, kIdle = 2 };

  /// A drag must go at least this far (page units) from the press.
  static constexpr double kMinDistance = 1.0;

  /// Told when a creation ends, made or not (not when the pointer is
  /// taken away).
  using FinishedProc = std::function<void()>;

  /// `drag` may be empty: a drag then makes nothing.
  OneClickAnnotCreator(ClickProc click, DragProc drag);
  ~OneClickAnnotCreator();
  OneClickAnnotCreator(const OneClickAnnotCreator&) = delete;
  OneClickAnnotCreator& operator=(const OneClickAnnotCreator&) = delete;

  /// Begins a creation from a press; the page view's events then step it
  /// until a release or Escape (which makes nothing).
  void Begin(const PagePointer& press);
  /// One event of the creation under way; false once it is over.
  bool Step(PointerKind kind, const PagePointer& at);
  /// Ends the creation under way, making nothing and telling no one.
  void Cancel();
  void SetFinished(FinishedProc finished) { finished_ = std::move(finished); }
  /// The comment type's look while the user drags; none shows nothing.
  void SetPreview(PreviewProc preview) { preview_ = std::move(preview); }
  State state() const { return state_; }

 private:
  struct CreationInfo {
    CreationPage page;
    DoublePoint start;  // page space
    std::unique_ptr<CreationPreview> preview;
    std::optional<DoublePoint> previewedAt;  // page space
  };

  void Advance(bool released, const PagePointer& pointer);
  void ShowPreview(const DoublePoint& pointer);
  bool FarFromStart(const PagePointer& pointer) const;
  void End();

  ClickProc click_;
  DragProc drag_;
  PreviewProc preview_;
  FinishedProc finished_;
  std::optional<CreationInfo> info_;
  State state_ = State::kIdle;
};

}  // namespace vidadi
