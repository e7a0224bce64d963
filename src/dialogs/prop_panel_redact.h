#pragma once
// The appearance tab of redaction marks: fill colour, the overlay text
// (free text or a code from the shared redaction-code sets), its font,
// size, colour and alignment, and whether it repeats across the mark.

#include <memory>
#include <string>

#include "dialogs/prop_panel_controls.h"
#include "ui/toolkit/font_name_widget.h"

namespace vidadi {

class CZDMRedactPropsPanel : public CZDMVidadiPropsPanel {
 public:
  CZDMRedactPropsPanel();
  void CollectProperties(std::vector<SXAtom>& keys) override;
  void CollectSubtypes(std::vector<SXAtom>& subtypes) override;
  void CreateItems() override;
  void Refresh() override;
  void ItemChanged(IZDMItem item, ZDMNotifier notifier, std::int32_t code) override;

 private:
  void FillSets();
  void FillCodes(std::int32_t set);
  std::int32_t SelectedSet() const;
  std::int32_t SelectedCode() const;
  void ChooseRadio(bool code);
  void ChooseAlignment(std::int32_t alignment);
  void ReadOverlayChoice();
  void UpdateEnabled();
  void WriteProperties();
  void EditCodes();

  std::unique_ptr<CPropsColorButton> fill_;
  std::unique_ptr<CPropsColorButton> textColor_;
  std::unique_ptr<CZDMFontNameWidget> fonts_;
  IZDMItem overlay_, custom_, codeRadio_, customText_, sets_, codes_, font_, size_, autoSize_,
      repeat_;
  IZDMItem align_[3];
  bool refreshing_ = false;
  // The marks the overlay choice was read from: another selection reads it
  // again, so that an edit never carries one mark's text onto the next.
  AnnotList overlayFrom_;
  bool overlayRead_ = false;
};

}  // namespace vidadi
