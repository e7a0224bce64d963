#pragma once
// The buttons of the FreeText tools: the text box and the callout stand on
// the drawing toolbar, the typewriter on its own toolbar with its steps of
// size and spacing.

#include <memory>

#include "core/host/cached_atom.h"
#include "core/objects/pdf_names.h"
#include "handlers/freetext/typewriter_steppers.h"
#include "handlers/tools/vx_annot_tool_button.h"

namespace vidadi {

class CVXFreeTextToolBase;

struct FreeTextButtonTraits {
  const char* toolType;  // names the button
  StringId helpText;
  StringId label;
  const char* iconName;
  const char* menuIconName;
  ToolbarKind toolbar;
  std::int16_t labelPriority;
};

class CVXFreeTextAnnotToolButtonBase : public CVXAnnotToolButton {
 public:
  /// Places the button for the tool.
  CVXFreeTextAnnotToolButtonBase(CVXAnnotTool* tool, const FreeTextButtonTraits& traits);

  SXAtom GetName() override { return name_.Get(); }
  StringId GetHelpTextId() override { return traits_.helpText; }
  const char* GetIconName() override { return traits_.iconName; }
  std::optional<StringId> GetLabelId() override { return traits_.label; }
  std::int16_t GetLabelPriority() override { return traits_.labelPriority; }
  bool OptionFlag() override { return true; }
  SXAtom GetGroupType() override { return pdf_names::gNone.Get(); }
  ToolbarKind GetToolbarKind() override { return traits_.toolbar; }

 private:
  FreeTextButtonTraits traits_;
  CachedAtom name_;
};

class CVXFreeTextAnnotToolButton final : public CVXFreeTextAnnotToolButtonBase {
 public:
  explicit CVXFreeTextAnnotToolButton(CVXAnnotTool* tool);
};

class CVXFreeTextCalloutAnnotToolButton final : public CVXFreeTextAnnotToolButtonBase {
 public:
  explicit CVXFreeTextCalloutAnnotToolButton(CVXAnnotTool* tool);
};

/// The typewriter's button, with its size and spacing steps beside it. The
/// second button stands on the typewriter toolbar of a document shown
/// inside another application, and shows only there.
class CVXFreeTextCTTAnnotToolButton final : public CVXFreeTextAnnotToolButtonBase {
 public:
  CVXFreeTextCTTAnnotToolButton(CVXFreeTextToolBase* tool, bool secondToolbar);
  ~CVXFreeTextCTTAnnotToolButton() override;

  bool IsVisible() override;
  CTypewriterSteppers* steppers() const { return steppers_.get(); }

 private:
  static bool StepsVisible(void* data);

  bool secondToolbar_;
  std::unique_ptr<CTypewriterSteppers> steppers_;
};

}  // namespace vidadi
