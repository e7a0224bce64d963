/*
 * Binds each drawn-shape tool to a fixed row of traits. The named classes only pick their row; the
 * shared constructor copies it, makes the name atom from the tool type and sets the button up.
 */
#include "handlers/shapes/vx_shape_tool_button.h"

namespace vidadi {

namespace {

// Help text comes before label. Both are StringId, so swapping them would still compile.
constexpr ShapeButtonTraits kLineButton{"Line", IDS_LINE_TOOL, IDS_LINE_SHOW_LABEL_TEXT,
                                        "A_LineDyn_Lg_N.bundle", true};
constexpr ShapeButtonTraits kArrowButton{"LineArrow", IDS_LINE_ARROW_TOOL,
                                         IDS_ARROW_SHOW_LABEL_TEXT, "A_ArrowDyn_Lg_N.bundle", true};
constexpr ShapeButtonTraits kSquareButton{"Square", IDS_SQUARE_TOOL, IDS_RECTANGLE_SHOW_LABEL_TEXT,
                                          "A_RectangleDyn_Lg_N.bundle", true};
constexpr ShapeButtonTraits kCircleButton{"Circle", IDS_CIRCLE_TOOL, IDS_OVAL_SHOW_LABEL_TEXT,
                                          "A_EllipseDyn_Lg_N.bundle", true};

}  // namespace

CVXShapeToolButton::CVXShapeToolButton(CVXAnnotTool* tool, const ShapeButtonTraits& traits)
    : traits_(traits), name_(traits.toolType) {
  // Runs last because the getters read traits_ and name_. Overrides in a class derived from this
  // one are not reached from here.
  Setup(tool);
}

CVXLineAnnotToolButton::CVXLineAnnotToolButton(CVXAnnotTool* tool)
    : CVXShapeToolButton(tool, kLineButton) {}

CVXLineArrowAnnotToolButton::CVXLineArrowAnnotToolButton(CVXAnnotTool* tool)
    : CVXShapeToolButton(tool, kArrowButton) {}

CVXSquareAnnotToolButton::CVXSquareAnnotToolButton(CVXAnnotTool* tool)
    : CVXShapeToolButton(tool, kSquareButton) {}

CVXCircleAnnotToolButton::CVXCircleAnnotToolButton(CVXAnnotTool* tool)
    : CVXShapeToolButton(tool, kCircleButton) {}

}  // namespace vidadi
