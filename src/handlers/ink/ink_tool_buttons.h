#pragma once
// The pencil's and the eraser's buttons on the drawing toolbar. The eraser
// shows no colour: it draws nothing.

#include "poly_tool_buttons.h"

namespace vidadi {

class CVXInkAnnotToolButton : public CVXShapeToolButton {
 public:
  explicit CVXInkAnnotToolButton(CVXAnnotTool* tool) { Setup(tool); }
  SXAtom GetName() override { return name_.Get(); }
  StringId GetHelpTextId() override { return IDS_INK_TOOL; }
  std::optional<StringId> GetLabelId() override { return IDS_PENCIL_SHOW_LABEL_TEXT; }
  const char* GetIconName() override { return "A_PencilDyn_Lg_N.bundle"; }
  bool IsDrawingTool() override { return true; }

 private:
  CachedAtom name_{"Ink"};
};

class CVXEraseInkAnnotToolButton : public CVXShapeToolButton {
 public:
  explicit CVXEraseInkAnnotToolButton(CVXAnnotTool* tool) { Setup(tool); }
  SXAtom GetName() override { return name_.Get(); }
  StringId GetHelpTextId() override { return IDS_ERASE_INK_TOOL; }
  std::optional<StringId> GetLabelId() override { return IDS_PENCIL_ERASER_SHOW_LABEL_TEXT; }
  const char* GetIconName() override { return "A_EraseDyn_Lg_N.bundle"; }
  bool GetColor(ColorValue&) override { return false; }

 private:
  CachedAtom name_{"EraseInk"};
};

}  // namespace vidadi
