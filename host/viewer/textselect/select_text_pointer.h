#pragma once
// The Select tool's text selection in a page view, and how it is drawn: a
// wash over the selected characters, or a thin bar at the insertion point.

#include <QPainter>

#include <functional>

#include "host/viewer/textselect/text_gesture.h"
#include "host/viewer/tools/select_tool.h"

namespace verdant::textselect {

class SelectTextPointer : public TextPointer {
 public:
  /// A press on text begins selecting it (clearing the comments'
  /// selection); any other press clears the text selection.
  bool Press(const ToolPointer& pointer, ToolHost& host) override;
  void Move(const ToolPointer& pointer, ToolHost& host) override;
  /// Called after each press (the selection's kind may have changed).
  void set_onPress(std::function<void()> onPress) { onPress_ = std::move(onPress); }

 private:
  TextGesture gesture_;
  std::function<void()> onPress_;
};

/// Draws the document's text selection over the page view (view pixels).
void PaintTextSelection(QPainter& painter, PageViewPort& view);

}  // namespace verdant::textselect
