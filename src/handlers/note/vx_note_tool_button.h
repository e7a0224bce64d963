#pragma once
// The sticky note's button: it stands on the basic commenting toolbar by
// itself, in no flyout, with its label shown before most others'.

#include "core/objects/pdf_names.h"
#include "handlers/tools/vx_annot_tool_button.h"

namespace vidadi {

class CVXNoteAnnotToolButton : public CVXAnnotToolButton {
 public:
  static constexpr std::int16_t kLabelPriority = 800;

  /// Places the button for the note's tool; it carries no flyout.
  explicit CVXNoteAnnotToolButton(CVXAnnotTool* tool);

  SXAtom GetName() override { return pdf_names::gText.Get(); }
  StringId GetHelpTextId() override { return IDS_NOTE_TOOL; }
  const char* GetIconName() override { return "A_NoteToolDyn_Lg_N.bundle"; }
  std::optional<StringId> GetLabelId() override { return IDS_NOTE_SHOW_LABEL_TEXT; }
  std::int16_t GetLabelPriority() override { return kLabelPriority; }
  bool OptionFlag() override { return true; }
  SXAtom GetGroupType() override { return pdf_names::gNone.Get(); }
};

}  // namespace vidadi
