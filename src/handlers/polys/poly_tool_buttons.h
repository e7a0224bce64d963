#pragma once
// The buttons of the polygon, cloud and polyline tools. They stand each by
// itself on the drawing toolbar, with their pictures and tips.

#include <optional>

#include "cached_atom.h"
#include "vx_annot_tool_button.h"

namespace vidadi {

/// What the drawn-shape buttons share: their place and label priority.
class CVXShapeToolButton : public CVXAnnotToolButton {
 public:
  std::int16_t GetLabelPriority() override { return kDefaultLabelPriority; }
  bool OptionFlag() override { return true; }
  SXAtom GetGroupType() override { return none_.Get(); }
  ToolbarKind GetToolbarKind() override { return ToolbarKind::kDrawing; }

 private:
  CachedAtom none_{"None"};
};

class CVXPolygonAnnotToolButton : public CVXShapeToolButton {
 public:
  explicit CVXPolygonAnnotToolButton(CVXAnnotTool* tool) { Setup(tool); }
  SXAtom GetName() override { return name_.Get(); }
  StringId GetHelpTextId() override { return IDS_POLYGON_TOOL; }
  std::optional<StringId> GetLabelId() override { return IDS_POLYGON_SHOW_LABEL_TEXT; }
  const char* GetIconName() override { return "A_PolygonDyn_Lg_N.bundle"; }

 private:
  CachedAtom name_{"Polygon"};
};

class CVXPolygonCloudToolButton : public CVXShapeToolButton {
 public:
  explicit CVXPolygonCloudToolButton(CVXAnnotTool* tool) { Setup(tool); }
  SXAtom GetName() override { return name_.Get(); }
  StringId GetHelpTextId() override { return IDS_CLOUDY_POLYGON_TOOL; }
  std::optional<StringId> GetLabelId() override { return IDS_CLOUD_SHOW_LABEL_TEXT; }
  const char* GetIconName() override { return "A_CloudDyn_Lg_N.bundle"; }

 private:
  CachedAtom name_{"PolygonCloud"};
};

class CVXPolyLineAnnotToolButton : public CVXShapeToolButton {
 public:
  explicit CVXPolyLineAnnotToolButton(CVXAnnotTool* tool) { Setup(tool); }
  SXAtom GetName() override { return name_.Get(); }
  StringId GetHelpTextId() override { return IDS_POLYLINE_TOOL; }
  std::optional<StringId> GetLabelId() override { return IDS_POLYGON_LINE_SHOW_LABEL_TEXT; }
  const char* GetIconName() override { return "A_PolylineDyn_Lg_N.bundle"; }
  bool IsDrawingTool() override { return true; }

 private:
  CachedAtom name_{"PolyLine"};
};

}  // namespace vidadi
