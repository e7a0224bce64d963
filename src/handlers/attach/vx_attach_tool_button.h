#pragma once
// The file attachment's button: on the basic commenting toolbar, in no
// flyout, its label shown with the others of its rank.

#include "core/objects/pdf_names.h"
#include "handlers/tools/vx_annot_tool_button.h"

namespace vidadi {

class CVXAttachAnnotToolButton : public CVXAnnotToolButton {
 public:
  static constexpr std::int16_t kLabelPriority = 300;

  /// Places the button for the attachment's tool; it carries no flyout.
  explicit CVXAttachAnnotToolButton(CVXAnnotTool* tool);

  SXAtom GetName() override { return pdf_names::gFileAttachment.Get(); }
  StringId GetHelpTextId() override { return IDS_ATTACH_TOOL; }
  const char* GetIconName() override { return "A_AttachDyn_Lg_N.bundle"; }
  std::optional<StringId> GetLabelId() override { return IDS_ATTACH_FILE_SHOW_LABEL_TEXT; }
  std::int16_t GetLabelPriority() override { return kLabelPriority; }
  bool OptionFlag() override { return true; }
  SXAtom GetGroupType() override { return pdf_names::gNone.Get(); }
};

}  // namespace vidadi
