#pragma once
// The buttons of the drawn-shape tools. Each stands by itself on the
// drawing toolbar ("AdvCommenting"), in no flyout, and shows the colour its
// tool draws with. They differ only in their traits; the named classes
// below are the buttons of the line, arrow, rectangle and oval tools.

#include "core/host/cached_atom.h"
#include "core/objects/pdf_names.h"
#include "handlers/tools/vx_annot_tool_button.h"

namespace vidadi {

struct ShapeButtonTraits {
  const char* toolType;  // the tool's type, which names the button
  StringId helpText;
  StringId label;
  const char* iconName;
  bool drawingTool;
};

class CVXShapeToolButton : public CVXAnnotToolButton {
 public:
  /// Places the button for the tool.
  CVXShapeToolButton(CVXAnnotTool* tool, const ShapeButtonTraits& traits);

  SXAtom GetName() override { return name_.Get(); }
  StringId GetHelpTextId() override { return traits_.helpText; }
  const char* GetIconName() override { return traits_.iconName; }
  std::optional<StringId> GetLabelId() override { return traits_.label; }
  bool OptionFlag() override { return true; }
  SXAtom GetGroupType() override { return pdf_names::gNone.Get(); }
  ToolbarKind GetToolbarKind() override { return ToolbarKind::kDrawing; }
  bool IsDrawingTool() override { return traits_.drawingTool; }

 private:
  ShapeButtonTraits traits_;
  CachedAtom name_;
};

class CVXLineAnnotToolButton final : public CVXShapeToolButton {
 public:
  explicit CVXLineAnnotToolButton(CVXAnnotTool* tool);
};

class CVXLineArrowAnnotToolButton final : public CVXShapeToolButton {
 public:
  explicit CVXLineArrowAnnotToolButton(CVXAnnotTool* tool);
};

class CVXSquareAnnotToolButton final : public CVXShapeToolButton {
 public:
  explicit CVXSquareAnnotToolButton(CVXAnnotTool* tool);
};

class CVXCircleAnnotToolButton final : public CVXShapeToolButton {
 public:
  explicit CVXCircleAnnotToolButton(CVXAnnotTool* tool);
};

}  // namespace vidadi
