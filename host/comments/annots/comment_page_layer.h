#pragma once
// The comments over a page view: drawn by their handlers or as their
// appearances, and given the presses, hovering, keys and context clicks
// that land on them. One for each page view, which owns it. Main thread
// only.

#include "host/viewer/pages/page_layer.h"

namespace verdant {

class PageCanvas;

class CommentPageLayer : public PageLayer {
 public:
  /// `canvas` outlives the layer (it owns it).
  explicit CommentPageLayer(PageCanvas& canvas) : canvas_(canvas) {}

  void Paint(DrawPort& port, int page) override;
  PDAnnot ItemAt(int page, double x, double y) override;
  Press Click(const ToolPointer& pointer, bool right, int clicks) override;
  void Hover(const ToolPointer& pointer, bool toolSetCursor) override;
  bool Key(PDAnnot item, std::uint16_t code, std::int16_t modifiers) override;
  bool ContextMenu(const ToolPointer& pointer) override;

 private:
  PageCanvas& canvas_;
  PDAnnot hovered_ = nullptr;  // the comment with a handler under the pointer
};

}  // namespace verdant
