#pragma once
// The buttons of the polygon, cloud and polyline tools, each by itself on
// the drawing toolbar like the other drawn shapes' buttons.

#include "handlers/shapes/vx_shape_tool_button.h"

namespace vidadi {

class CVXPolygonAnnotToolButton final : public CVXShapeToolButton {
 public:
  explicit CVXPolygonAnnotToolButton(CVXAnnotTool* tool);
};

class CVXPolygonCloudToolButton final : public CVXShapeToolButton {
 public:
  explicit CVXPolygonCloudToolButton(CVXAnnotTool* tool);
};

class CVXPolyLineAnnotToolButton final : public CVXShapeToolButton {
 public:
  explicit CVXPolyLineAnnotToolButton(CVXAnnotTool* tool);
};

}  // namespace vidadi
