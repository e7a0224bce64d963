#pragma once
// The appearance tabs of text boxes (plain and callout) and of lines
// (plain, polygonal and dimension lines). The panel id chooses the
// instance: a callout has an ending for its callout line, a dimension line
// a caption box and its leader lines.

#include <memory>

#include "dialogs/prop_panel_controls.h"

namespace vidadi {

class CZDMFreeTextPropsPanel : public CZDMVidadiPropsPanel {
 public:
  explicit CZDMFreeTextPropsPanel(bool callout);
  void CollectProperties(std::vector<SXAtom>& keys) override;
  void CollectSubtypes(std::vector<SXAtom>& subtypes) override;
  void CreateItems() override;
  void Refresh() override;
  void ItemChanged(IZDMItem item, ZDMNotifier notifier, std::int32_t code) override;

 private:
  bool callout_;
  std::unique_ptr<CPropsColorButton> fill_;
  std::unique_ptr<CPropsColorButton> stroke_;
  std::unique_ptr<CPropsOpacityControl> opacity_;
  std::unique_ptr<CPropsStrokeControl> border_;
  std::unique_ptr<CPropsEndingPopup> ending_;
};

class CZDMLinePropsPanel : public CZDMVidadiPropsPanel {
 public:
  explicit CZDMLinePropsPanel(bool dimension);
  void CollectProperties(std::vector<SXAtom>& keys) override;
  void CollectSubtypes(std::vector<SXAtom>& subtypes) override;
  void CreateItems() override;
  void Refresh() override;
  void ItemChanged(IZDMItem item, ZDMNotifier notifier, std::int32_t code) override;

 private:
  void ShowDimensionItems(bool show);
  void WriteWhole(CachedAtom& key, IZDMItem number);

  bool dimension_;
  std::unique_ptr<CPropsEndingPopup> start_;
  std::unique_ptr<CPropsEndingPopup> end_;
  std::unique_ptr<CPropsColorButton> fill_;
  std::unique_ptr<CPropsColorButton> stroke_;
  std::unique_ptr<CPropsOpacityControl> opacity_;
  std::unique_ptr<CPropsStrokeControl> border_;
};

}  // namespace vidadi
