#pragma once
// A tool: what a click and drag on the pages does. The page view hands each
// press, move and release of the left button to the active tool.

#include <QCursor>
#include <QPointF>

#include <cstdint>
#include <string>

#include "verd_types.h"

namespace verdant {

/// Where the pointer is, for a tool.
struct ToolPointer {
  QPointF view;     // in the view's pixels, from its top left
  QPointF content;  // in the scrolled content's pixels
  int page = -1;    // the page under it, or -1
  Qt::KeyboardModifiers modifiers;
  int clicks = 1;            // of a press: 2 for a double click, 3 for a triple one
  std::uint64_t timeMs = 0;  // the event's time stamp
};

/// What a tool may ask of the view it works in.
class ToolHost {
 public:
  virtual ~ToolHost() = default;
  /// Scrolls the content by a distance in view pixels.
  virtual void ScrollViewBy(QPointF distance) = 0;
  virtual void SetViewCursor(const QCursor& cursor) = 0;
  /// The view as plug-ins' tools know it.
  virtual VXPageView pageView() = 0;
};

class ViewTool {
 public:
  virtual ~ViewTool() = default;
  /// The name scripts and commands use ("Hand").
  virtual std::string name() const = 0;
  /// The text of its toolbar button.
  virtual std::string label() const = 0;
  virtual QCursor cursor() const = 0;
  virtual void Press(const ToolPointer& pointer, ToolHost& host) = 0;
  virtual void Move(const ToolPointer& pointer, ToolHost& host) = 0;
  virtual void Release(const ToolPointer& pointer, ToolHost& host) = 0;
  /// The pointer moved with no button down.
  virtual void Hover(const ToolPointer& /*pointer*/, ToolHost& /*host*/) {}
  /// The pointer left the view.
  virtual void Left() {}
  /// Escape during a drag: gives up what the press began, so that the
  /// release does nothing. False when the tool had nothing to give up.
  virtual bool CancelDrag() { return false; }
  /// The tool became the active one, or stopped being it.
  virtual void Activated(bool /*persistent*/) {}
  virtual void Deactivated() {}
};

}  // namespace verdant
