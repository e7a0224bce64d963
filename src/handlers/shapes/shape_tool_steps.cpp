#include "handlers/shapes/shape_tool_steps.h"

#include <memory>

#include "core/host/host_error.h"
#include "core/warnings/warning_channel.h"
#include "handlers/shapes/vx_box_shape.h"
#include "handlers/shapes/vx_line.h"
#include "handlers/shapes/vx_line_arrow.h"
#include "handlers/shapes/vx_shape_tool_button.h"
#include "handlers/tools/tool_button_shelf.h"
#include "handlers/viewer/annot/viewer_annot_handlers.h"

namespace vidadi {

namespace {

std::unique_ptr<CVXLineArrow>& ArrowTool() {
  static std::unique_ptr<CVXLineArrow> tool;
  return tool;
}

/// Hands the handler to the shelf and answers it as its tool.
template <typename Handler>
Handler* Adopt(std::unique_ptr<Handler> handler) {
  Handler* made = handler.get();
  AdoptViewerAnnotHandler(std::move(handler));
  return made;
}

template <typename Handler, typename Button>
bool MakeWithButton() {
  // False fails the start-up step; the reason is said here.
  return Guarded(false, WarnOnError("set up a shape tool", ""), [] {
    Handler* made = Adopt(std::make_unique<Handler>());
    AdoptToolButton(std::make_unique<Button>(made));
    return true;
  });
}

}  // namespace

bool InitLineArrowTool() {
  // False fails the start-up step; the reason is said here.
  return Guarded(false, WarnOnError("set up the arrow tool", ""), [] {
    ArrowTool() = std::make_unique<CVXLineArrow>();
    AdoptToolButton(std::make_unique<CVXLineArrowAnnotToolButton>(ArrowTool().get()));
    return true;
  });
}

bool InitLineTool() { return MakeWithButton<CVXLine, CVXLineAnnotToolButton>(); }
bool InitSquareTool() { return MakeWithButton<CVXSquare, CVXSquareAnnotToolButton>(); }
bool InitCircleTool() { return MakeWithButton<CVXCircle, CVXCircleAnnotToolButton>(); }

bool DestroyLineArrowTool() {
  ArrowTool().reset();
  return true;
}

}  // namespace vidadi
