#pragma once
// Static texts, property buttons (toggling, with a picture or a label) and
// push buttons. FindChildHandle makes a new one inside a container.

#include <string>

#include "ui/views/vx_base_view.h"

namespace vidadi {

class CVXStaticTextView : public CVXBaseView {
 public:
  using CVXBaseView::CVXBaseView;
  static VXView FindChildHandle(VXView parent, std::int32_t code = 0);
  void SetText(const std::u16string& text) const;
};

class CVXPropertyButtonView : public CVXBaseView {
 public:
  using CVXBaseView::CVXBaseView;
  static VXView FindChildHandle(VXView parent, std::int32_t code = 0);
  /// The procedure gets the view and the client data on every click.
  void SetClickHandler(VXClickProc proc, void* clientData) const;
  void SetState(bool on) const;
  bool GetState() const;
  void SetLabel(const char* label) const;
  /// The icon stays the caller's and must outlive the button's use of it.
  void SetImage(VerdIcon icon) const;
};

/// A field of one line of text.
class CVXTextEditView : public CVXBaseView {
 public:
  using CVXBaseView::CVXBaseView;
  /// A new field at least `columns` characters wide.
  static VXView CreateViewHandle(VXView parent, std::int32_t code, std::int32_t columns);
  void SetText(const std::u16string& text) const;
  std::u16string GetText() const;
  void SetMaxLength(std::int32_t units) const;
  /// The procedure runs when Return is pressed in the field.
  void SetChangeHandler(VXTextFieldReturnProc proc, void* clientData) const;
  void Focus() const;
};

class CVXPlatformPushButtonView : public CVXBaseView {
 public:
  using CVXBaseView::CVXBaseView;
  static VXView FindChildHandle(VXView parent, std::int32_t code, const char* title);
};

}  // namespace vidadi
