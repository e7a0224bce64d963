#pragma once
// The appearance tabs that only combine the shared controls: the generic
// one (comments of several kinds), stamps, ink, regions (rectangles, ovals,
// polygons) and text markup, which also switches an underline between
// straight and squiggly.

#include <memory>

#include "dialogs/prop_panel_controls.h"

namespace vidadi {

/// Stroke colour and opacity; the generic and the stamp tab.
class CZDMColorOpacityPanel : public CZDMVidadiPropsPanel {
 public:
  /// `subtypes` empty: every subtype the factory handles.
  CZDMColorOpacityPanel(std::int32_t resource, StringId title, SXAtom panelId,
                        std::vector<const char*> subtypes);
  void CollectProperties(std::vector<SXAtom>& keys) override;
  void CollectSubtypes(std::vector<SXAtom>& subtypes) override;
  void CreateItems() override;
  void Refresh() override;
  void ItemChanged(IZDMItem item, ZDMNotifier notifier, std::int32_t code) override;

 protected:
  std::unique_ptr<CPropsColorButton> stroke_;
  std::unique_ptr<CPropsOpacityControl> opacity_;

 private:
  std::vector<const char*> subtypes_;
};

class CZDMGenAppearancePropsPanel : public CZDMColorOpacityPanel {
 public:
  CZDMGenAppearancePropsPanel();
};

class CZDMStampPropsPanel : public CZDMColorOpacityPanel {
 public:
  CZDMStampPropsPanel();
};

class CZDMInkPropsPanel : public CZDMColorOpacityPanel {
 public:
  CZDMInkPropsPanel();
  void CollectProperties(std::vector<SXAtom>& keys) override;
  void CreateItems() override;
  void Refresh() override;
  void ItemChanged(IZDMItem item, ZDMNotifier notifier, std::int32_t code) override;

 private:
  std::unique_ptr<CPropsStrokeControl> stroke_width_;
};

class CZDMRegionPropsPanel : public CZDMColorOpacityPanel {
 public:
  CZDMRegionPropsPanel();
  void CollectProperties(std::vector<SXAtom>& keys) override;
  void CreateItems() override;
  void Refresh() override;
  void ItemChanged(IZDMItem item, ZDMNotifier notifier, std::int32_t code) override;

 private:
  std::unique_ptr<CPropsColorButton> fill_;
  std::unique_ptr<CPropsStrokeControl> border_;
};

class CZDMMarkupPropsPanel : public CZDMColorOpacityPanel {
 public:
  CZDMMarkupPropsPanel();
  void CollectProperties(std::vector<SXAtom>& keys) override;
  void CreateItems() override;
  void Refresh() override;
  void ItemChanged(IZDMItem item, ZDMNotifier notifier, std::int32_t code) override;

 private:
  void ChooseUnderline();

  IZDMItem style_;
  IZDMItem label_;
  bool mixedShown_ = false;
};

}  // namespace vidadi
