#pragma once
// CVXStampPaletteToolButton: the button that opens and closes the stamps
// palette, pressed while the palette shows. It is made only for a Chinese,
// Japanese or Korean user interface, where stamps are the usual way to
// sign off a document.

#include "core/host/host_names.h"
#include "handlers/tools/vx_tool_button.h"

namespace vidadi {

class CVXStampPaletteToolButton : public CVXToolButton {
 public:
  static constexpr std::int16_t kLabelPriority = 300;

  /// Stands on the basic commenting toolbar right after the Stamp tool.
  CVXStampPaletteToolButton();
  ~CVXStampPaletteToolButton() override;

  SXAtom GetName() override { return host_names::gStampPalette.Get(); }
  StringId GetHelpTextId() override { return IDS_STAMP_PALETTE_TIP_TEXT; }
  const char* GetIconName() override { return "A_J_Signoff_Lg_N.png"; }
  std::optional<StringId> GetLabelId() override { return IDS_STAMP_PALETTE_LABEL_TEXT; }
  std::int16_t GetLabelPriority() override { return kLabelPriority; }
  bool OptionFlag() override { return true; }
  void Execute() override;
  bool IsMarked() override;
};

}  // namespace vidadi
