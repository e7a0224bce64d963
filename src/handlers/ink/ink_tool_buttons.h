#pragma once
// The pencil's and the eraser's buttons on the drawing toolbar. The eraser
// shows no colour: it draws nothing.

#include "core/host/host_names.h"
#include "core/objects/pdf_names.h"
#include "handlers/shapes/vx_shape_tool_button.h"

namespace vidadi {

class CVXInkAnnotToolButton final : public CVXShapeToolButton {
 public:
  explicit CVXInkAnnotToolButton(CVXAnnotTool* tool);
};

/// Made as the other drawn shapes' buttons are, but by itself: it must not
/// ask its tool's defaults for a colour even while it is being placed.
class CVXEraseInkAnnotToolButton final : public CVXAnnotToolButton {
 public:
  explicit CVXEraseInkAnnotToolButton(CVXAnnotTool* tool) { Setup(tool); }

  SXAtom GetName() override { return host_names::gEraseInk.Get(); }
  StringId GetHelpTextId() override { return IDS_ERASE_INK_TOOL; }
  const char* GetIconName() override { return "A_EraseDyn_Lg_N.bundle"; }
  std::optional<StringId> GetLabelId() override { return IDS_PENCIL_ERASER_SHOW_LABEL_TEXT; }
  bool OptionFlag() override { return true; }
  SXAtom GetGroupType() override { return pdf_names::gNone.Get(); }
  ToolbarKind GetToolbarKind() override { return ToolbarKind::kDrawing; }
  bool GetColor(ColorValue&) override { return false; }
};

}  // namespace vidadi
