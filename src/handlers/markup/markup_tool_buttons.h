#pragma once
// The buttons of the text-markup tools on the basic commenting toolbar:
// Highlight, Underline and Strike Out, each by itself in no flyout.

#include "core/host/cached_atom.h"
#include "core/objects/pdf_names.h"
#include "handlers/tools/vx_annot_tool_button.h"

namespace vidadi {

/// What a markup button shows.
struct MarkupButtonFace {
  const char* name;
  StringId help;
  const char* icon;
  StringId label;
};

class CVXMarkupToolButton : public CVXAnnotToolButton {
 public:
  static constexpr std::int16_t kLabelPriority = 300;

  CVXMarkupToolButton(CVXAnnotTool* tool, const MarkupButtonFace& face);

  SXAtom GetName() override { return name_.Get(); }
  StringId GetHelpTextId() override { return face_.help; }
  const char* GetIconName() override { return face_.icon; }
  std::optional<StringId> GetLabelId() override { return face_.label; }
  std::int16_t GetLabelPriority() override { return kLabelPriority; }
  bool OptionFlag() override { return true; }
  SXAtom GetGroupType() override { return pdf_names::gNone.Get(); }

 private:
  MarkupButtonFace face_;
  CachedAtom name_;
};

}  // namespace vidadi
