#pragma once
// Wrappers of the style selector views: a colour button, an opacity
// chooser, a line-width chooser, a line-style chooser, a check box, and a
// property button with a menu. Like every view wrapper, a call on a
// wrapper without a host view does nothing and answers a default.

#include "ui/views/vx_base_view.h"
#include "ui/views/vx_control_views.h"

namespace vidadi {

class CVXColorSelectView : public CVXBaseView {
 public:
  using CVXBaseView::CVXBaseView;
  static VXView Create(VXView parent, std::int32_t swatchStyle, std::int32_t code);
  void SetChangeHandler(VXColorChangeProc proc, void* clientData) const;
  void SetColor(const VXStyleColor& color) const;
  void SetMixed() const;
  /// The text beside the swatch (UTF-8).
  void SetLabel(const char* label) const;
};

class CVXTransparencySelectView : public CVXBaseView {
 public:
  using CVXBaseView::CVXBaseView;
  static VXView Create(VXView parent, std::int32_t code);
  void SetChangeHandler(VXOpacityChangeProc proc, void* clientData) const;
  void SetValue(double opacity) const;
  double GetValue() const;
};

class CVXLineWeightSelectView : public CVXBaseView {
 public:
  using CVXBaseView::CVXBaseView;
  static VXView Create(VXView parent, std::int32_t code);
  void SetChangeHandler(VXWidthChangeProc proc, void* clientData) const;
  void SetValue(Fixed width) const;
  Fixed GetValue() const;
  void AddChoice(Fixed width, const char* label) const;
  void AddSample(Fixed width) const;
};

class CVXLineStyleSelectView : public CVXBaseView {
 public:
  using CVXBaseView::CVXBaseView;
  static VXView Create(VXView parent, std::int32_t code);
  void SetChangeHandler(VXLineStyleChangeProc proc, void* clientData) const;
  void SetSelection(const VXLineStyleItem* item, bool mixed) const;
  void AddItem(const VXLineStyleItem& item) const;
  void RemoveAllItems() const;
  void SetNoneEnabled(bool enabled) const;
  void SetNoneLabel(const char* label) const;
};

class CVXCheckBoxView : public CVXBaseView {
 public:
  using CVXBaseView::CVXBaseView;
  static VXView Create(VXView parent, std::int32_t code);
  void SetTitle(const char* title) const;
  void SetChecked(bool checked) const;
  /// True without a host view.
  bool IsChecked() const;
  void SetClickHandler(VXCheckBoxClickProc proc, void* clientData) const;
};

/// A property button whose press drops down a menu.
class CVXMenuButtonView : public CVXPropertyButtonView {
 public:
  using CVXPropertyButtonView::CVXPropertyButtonView;
  void SetMenu(VerdMenu menu) const;
};

}  // namespace vidadi
