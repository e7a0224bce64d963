#pragma once
// The Stamp tool's button on the basic commenting toolbar, by itself. Its
// picture is the current stamp's. Clicking it asks for the identity a
// stamp will carry when the user has not given one.

#include "core/objects/pdf_names.h"
#include "features/stamps/stamp_observers.h"
#include "handlers/tools/vx_annot_tool_button.h"

namespace vidadi {

class CVXStampAnnotToolButton : public CVXAnnotToolButton, public CStampsObserver {
 public:
  static constexpr std::int16_t kLabelPriority = 300;

  explicit CVXStampAnnotToolButton(CVXAnnotTool* tool);
  ~CVXStampAnnotToolButton() override;

  void OnLastUsedStampChanged(CStamp*) override { ShowCurrentStamp(); }
  void OnStampAppearanceChanged(CStamp*) override { ShowCurrentStamp(); }

  SXAtom GetName() override { return pdf_names::gStamp.Get(); }
  StringId GetHelpTextId() override { return IDS_STAMP_TOOL; }
  const char* GetIconName() override { return "A_StampDyn_Lg_N.bundle"; }
  std::optional<StringId> GetLabelId() override { return IDS_STAMP_SHOW_LABEL_TEXT; }
  std::int16_t GetLabelPriority() override { return kLabelPriority; }
  bool OptionFlag() override { return true; }
  SXAtom GetGroupType() override { return pdf_names::gNone.Get(); }

  /// Chooses the Stamp tool; once the click is over, asks for the user's
  /// identity when it has no name (stamps carry it), unless the user asked
  /// not to be asked again. Cancelling that leaves the tool chosen.
  void Execute() override;

  /// The live button's Execute, as choosing a stamp elsewhere runs it;
  /// false without the button.
  static bool ExecuteLive();
  /// Gives the live button the menu that drops down from it (null: none).
  static void AttachLiveMenu(VerdMenu menu);

 private:
  /// The picture of the current stamp, or the button's own icon without one.
  void ShowCurrentStamp();
};

}  // namespace vidadi
