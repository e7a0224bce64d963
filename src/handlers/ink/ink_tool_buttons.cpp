/*
 * Supplies the fixed traits of the pencil's toolbar button and passes them with the tool to the
 * shared shape button.
 */
#include "handlers/ink/ink_tool_buttons.h"

namespace vidadi {

namespace {

constexpr ShapeButtonTraits kPencilButton{"Ink", IDS_INK_TOOL, IDS_PENCIL_SHOW_LABEL_TEXT,
                                          "A_PencilDyn_Lg_N.bundle", true};

}  // namespace

CVXInkAnnotToolButton::CVXInkAnnotToolButton(CVXAnnotTool* tool)
    : CVXShapeToolButton(tool, kPencilButton) {}

}  // namespace vidadi
