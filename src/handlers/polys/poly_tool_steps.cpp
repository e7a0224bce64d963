#include "handlers/polys/poly_tool_steps.h"

#include <memory>

#include "core/host/host_error.h"
#include "core/warnings/warning_channel.h"
#include "handlers/polys/poly_tool_buttons.h"
#include "handlers/polys/vx_polygon.h"
#include "handlers/polys/vx_polyline.h"
#include "handlers/tools/tool_button_shelf.h"
#include "handlers/viewer/annot/viewer_annot_handlers.h"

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
  // False fails the start-up step; the reason is said here.
  return Guarded(false, WarnOnError("set up the polygon cloud tool", ""), [] {
    MakeWithButton<CVXPolygonCloud, CVXPolygonCloudToolButton>();
    return true;
  });
}

bool InitPolyLineTool() {
  // False fails the start-up step; the reason is said here.
  return Guarded(false, WarnOnError("set up the polygonal line tool", ""), [] {
    MakeWithButton<CVXPolyLine, CVXPolyLineAnnotToolButton>();
    return true;
  });
}

bool InitPolygonTool() {
  // False fails the start-up step; the reason is said here.
  return Guarded(false, WarnOnError("set up the polygon tool", ""), [] {
    MakeWithButton<CVXPolygon, CVXPolygonAnnotToolButton>();
    return true;
  });
}

}  // namespace vidadi
