#pragma once
// The appearance tab of notes, sounds and file attachments: which icon
// draws the comment, its colour and its opacity. The panel id chooses the
// icons offered and the key edited.

#include <memory>
#include <optional>
#include <vector>

#include "core/agg/color_value.h"
#include "core/text/text_string.h"
#include "dialogs/prop_panel_controls.h"

namespace vidadi {

class CZDMIconPropsPanel : public CZDMVidadiPropsPanel {
 public:
  /// "PPanelAppearFileAttach", "PPanelAppearSound" or "PPanelAppearText".
  explicit CZDMIconPropsPanel(const char* panelId);
  void CollectProperties(std::vector<SXAtom>& keys) override;
  void CollectSubtypes(std::vector<SXAtom>& subtypes) override;
  void CreateItems() override;
  void Refresh() override;
  void ItemChanged(IZDMItem item, ZDMNotifier notifier, std::int32_t code) override;

 private:
  void FillList();
  /// Gives every entry its icon in the comments' colour, when it changed.
  void DrawIcons();

  std::uint32_t kindMask_;
  CachedAtom* iconKey_;
  IZDMItem list_;
  std::unique_ptr<CPropsColorButton> stroke_;
  std::unique_ptr<CPropsOpacityControl> opacity_;
  TextStringVector names_;             // every icon of the catalogue
  std::vector<std::size_t> entries_;   // the list's entries: indexes into names_
  std::optional<ColorValue> drawnIn_;  // the colour the entries' icons show
};

}  // namespace vidadi
