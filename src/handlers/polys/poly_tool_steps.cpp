#include "poly_tool_steps.h"

#include <memory>

#include "host_error.h"
#include "poly_tool_buttons.h"
#include "tool_button_shelf.h"
#include "viewer_annot_handlers.h"
#include "vx_polygon.h"
#include "vx_polyline.h"

namespace vidadi {

namespace {

/// Makes the tool (which registers itself), keeps it and puts up its button.
template <typename Tool, typename Button>
void MakeWithButton() {
  auto tool = std::make_unique<Tool>();
  Tool* made = tool.get();
  AdoptViewerAnnotHandler(std::move(tool));
  AdoptToolButton(std::make_unique<Button>(made));
}

}  // namespace

bool InitPolygonCloudTool() {
  // False fails the start-up step, which the host reports.
  return Guarded(false, [] {
    MakeWithButton<CVXPolygonCloud, CVXPolygonCloudToolButton>();
    return true;
  });
}

bool InitPolyLineTool() {
  // False fails the start-up step, which the host reports.
  return Guarded(false, [] {
    MakeWithButton<CVXPolyLine, CVXPolyLineAnnotToolButton>();
    return true;
  });
}

bool InitPolygonTool() {
  // False fails the start-up step, which the host reports.
  return Guarded(false, [] {
    MakeWithButton<CVXPolygon, CVXPolygonAnnotToolButton>();
    return true;
  });
}

}  // namespace vidadi
