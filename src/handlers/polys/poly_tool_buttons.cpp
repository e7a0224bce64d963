/*
 * Feeds the shared shape button one constant record for each of the three tools, so the classes
 * differ only in the record they pass.
 */
#include "handlers/polys/poly_tool_buttons.h"

namespace vidadi {

namespace {

// The records have static storage, so they stay valid for as long as a button might refer to them.
constexpr ShapeButtonTraits kPolygonButton{"Polygon", IDS_POLYGON_TOOL, IDS_POLYGON_SHOW_LABEL_TEXT,
                                           "A_PolygonDyn_Lg_N.bundle", false};
constexpr ShapeButtonTraits kCloudButton{"PolygonCloud", IDS_CLOUDY_POLYGON_TOOL,
                                         IDS_CLOUD_SHOW_LABEL_TEXT, "A_CloudDyn_Lg_N.bundle",
                                         false};
// Of the three records, this one alone ends in true.
constexpr ShapeButtonTraits kPolyLineButton{"PolyLine", IDS_POLYLINE_TOOL,
                                            IDS_POLYGON_LINE_SHOW_LABEL_TEXT,
                                            "A_PolylineDyn_Lg_N.bundle", true};

}  // namespace

CVXPolygonAnnotToolButton::CVXPolygonAnnotToolButton(CVXAnnotTool* tool)
    : CVXShapeToolButton(tool, kPolygonButton) {}

CVXPolygonCloudToolButton::CVXPolygonCloudToolButton(CVXAnnotTool* tool)
    : CVXShapeToolButton(tool, kCloudButton) {}

CVXPolyLineAnnotToolButton::CVXPolyLineAnnotToolButton(CVXAnnotTool* tool)
    : CVXShapeToolButton(tool, kPolyLineButton) {}

}  // namespace vidadi
