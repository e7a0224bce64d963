#pragma once
// The "Select" tool, the default: the plain pointer. A drag on the bare
// page draws a marquee; the comments it meets become the selection (with
// Shift they join it). Presses on comments are their handlers'.

#include <QRectF>

#include <functional>
#include <optional>

#include "host/viewer/tools/view_tool.h"

namespace verdant {

/// Selecting page text with the Select tool: a press on text selects it
/// instead of drawing a marquee.
class TextPointer {
 public:
  virtual ~TextPointer() = default;
  /// True when the press found text and began selecting it; otherwise the
  /// text selection is cleared.
  virtual bool Press(const ToolPointer& pointer, ToolHost& host) = 0;
  virtual void Move(const ToolPointer& pointer, ToolHost& host) = 0;
};

class SelectTool : public ViewTool {
 public:
  /// The marquee was let go over `page` (view pixels); `add` when Shift
  /// was held as it began.
  using MarqueeDone = std::function<void(int page, const QRectF& rect, bool add)>;

  std::string name() const override { return "Select"; }
  std::string label() const override { return "Select"; }
  QCursor cursor() const override { return Qt::ArrowCursor; }
  void Press(const ToolPointer& pointer, ToolHost& host) override;
  void Move(const ToolPointer& pointer, ToolHost& host) override;
  void Release(const ToolPointer& pointer, ToolHost& host) override;
  /// Drops a marquee being drawn; a text selection under way stays.
  bool CancelDrag() override;
  void Deactivated() override {
    marquee_.reset();
    selectingText_ = false;
  }

  void set_onMarquee(MarqueeDone done) { done_ = std::move(done); }
  /// The window's text selection (null: none); the caller keeps it alive.
  void set_textPointer(TextPointer* text) { text_ = text; }
  /// The marquee being drawn, in view pixels of its start's scroll position.
  std::optional<QRectF> marquee() const;

 private:
  struct Marquee {
    int page = -1;
    QPointF start;  // content pixels: the view may scroll meanwhile
    QPointF end;
    QPointF offset;  // content minus view pixels now
    bool add = false;
  };
  std::optional<Marquee> marquee_;
  MarqueeDone done_;
  TextPointer* text_ = nullptr;
  bool selectingText_ = false;
};

}  // namespace verdant
