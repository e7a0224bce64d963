#include "shape_tool_steps.h"

#include <memory>

#include "host_error.h"
#include "tool_button_shelf.h"
#include "viewer_annot_handlers.h"
#include "vx_box_shape.h"
#include "vx_line.h"
#include "vx_line_arrow.h"
#include "vx_shape_tool_button.h"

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

}  // namespace

bool InitShapeTools() {
  return Guarded(false, [] {
    ArrowTool() = std::make_unique<CVXLineArrow>();
    AdoptToolButton(std::make_unique<CVXLineArrowAnnotToolButton>(ArrowTool().get()));
    CVXLine* line = Adopt(std::make_unique<CVXLine>());
    AdoptToolButton(std::make_unique<CVXLineAnnotToolButton>(line));
    CVXSquare* square = Adopt(std::make_unique<CVXSquare>());
    AdoptToolButton(std::make_unique<CVXSquareAnnotToolButton>(square));
    CVXCircle* circle = Adopt(std::make_unique<CVXCircle>());
    AdoptToolButton(std::make_unique<CVXCircleAnnotToolButton>(circle));
    return true;
  });
}

bool DestroyShapeTools() {
  ArrowTool().reset();
  return true;
}

}  // namespace vidadi
