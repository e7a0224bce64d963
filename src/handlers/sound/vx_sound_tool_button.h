#pragma once
// The sound comment's button: on the basic commenting toolbar, in no
// flyout; disabled where the host can neither record nor play.

#include "core/objects/pdf_names.h"
#include "handlers/tools/vx_annot_tool_button.h"

namespace vidadi {

class CVXSoundAnnotToolButton : public CVXAnnotToolButton {
 public:
  static constexpr std::int16_t kLabelPriority = 300;

  /// Places the button for the sound's tool; it carries no flyout.
  explicit CVXSoundAnnotToolButton(CVXAnnotTool* tool);

  SXAtom GetName() override { return pdf_names::gSound.Get(); }
  StringId GetHelpTextId() override { return IDS_SOUND_TOOL; }
  const char* GetIconName() override { return "A_SoundDyn_Lg_N.bundle"; }
  std::optional<StringId> GetLabelId() override { return IDS_ATTACH_SOUND_SHOW_LABEL_TEXT; }
  std::int16_t GetLabelPriority() override { return kLabelPriority; }
  bool OptionFlag() override { return true; }
  SXAtom GetGroupType() override { return pdf_names::gNone.Get(); }
  bool IsEnabled() override;
};

}  // namespace vidadi
