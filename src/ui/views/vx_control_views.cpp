/*
 * Forwards calls on static texts, buttons and text fields to two host suites, one for controls and
 * one for fields. Each method runs a small lambda through WithControl or WithField, which fetch
 * the suite at every call and return a fallback when the suite or the view is missing. Makers then
 * give a null handle, and later calls on that handle end in the fallback too.
 */
#include "ui/views/vx_control_views.h"

namespace vidadi {

namespace {

// Result is deduced from the fallback, which so fixes the type the lambda's answer is converted
// to. Setters have no answer: they pass 0 and end their lambda with a comma and 0, which lets one
// helper serve both kinds of call.
template <typename Result, typename Call>
Result WithControl(VXView view, Result fallback, Call&& call) {
  const VXControlViewSuite* suite = GetControlViewSuite();
  if (suite == nullptr || view == nullptr) return fallback;
  return call(*suite);
}

}  // namespace

VXView CVXStaticTextView::FindChildHandle(VXView parent, std::int32_t code) {
  return WithControl(parent, VXView{},
                     [&](const VXControlViewSuite& s) { return s.NewStaticText(parent, code); });
}

void CVXStaticTextView::SetText(const std::u16string& text) const {
  WithControl(handle_, 0,
              [&](const VXControlViewSuite& s) { return s.SetText(handle_, text.c_str()), 0; });
}

VXView CVXPropertyButtonView::FindChildHandle(VXView parent, std::int32_t code) {
  return WithControl(parent, VXView{}, [&](const VXControlViewSuite& s) {
    return s.NewPropertyButton(parent, code);
  });
}

// The client data goes to the host as given and comes back on clicks, so what it points to must
// live as long as the handler stays set.
void CVXPropertyButtonView::SetClickHandler(VXClickProc proc, void* clientData) const {
  WithControl(handle_, 0, [&](const VXControlViewSuite& s) {
    return s.SetClickProc(handle_, proc, clientData), 0;
  });
}

void CVXPropertyButtonView::SetState(bool on) const {
  WithControl(handle_, 0, [&](const VXControlViewSuite& s) { return s.SetState(handle_, on), 0; });
}

// False means off, but also that there was no view or suite to ask.
bool CVXPropertyButtonView::GetState() const {
  return WithControl(handle_, false,
                     [&](const VXControlViewSuite& s) { return s.GetState(handle_); });
}

void CVXPropertyButtonView::SetLabel(const char* label) const {
  WithControl(handle_, 0,
              [&](const VXControlViewSuite& s) { return s.SetLabel(handle_, label), 0; });
}

void CVXPropertyButtonView::SetImage(VerdIcon icon) const {
  WithControl(handle_, 0, [&](const VXControlViewSuite& s) { return s.SetIcon(handle_, icon), 0; });
}

VXView CVXPlatformPushButtonView::FindChildHandle(VXView parent, std::int32_t code,
                                                  const char* title) {
  return WithControl(parent, VXView{}, [&](const VXControlViewSuite& s) {
    return s.NewPushButton(parent, code, title);
  });
}

namespace {

template <typename Result, typename Call>
Result WithField(VXView view, Result fallback, Call&& call) {
  const VXTextFieldViewSuite* suite = GetTextFieldViewSuite();
  if (suite == nullptr || view == nullptr) return fallback;
  return call(*suite);
}

}  // namespace

VXView CVXTextEditView::CreateViewHandle(VXView parent, std::int32_t code, std::int32_t columns) {
  return WithField(parent, VXView{},
                   [&](const VXTextFieldViewSuite& s) { return s.Create(parent, code, columns); });
}

void CVXTextEditView::SetText(const std::u16string& text) const {
  WithField(handle_, 0,
            [&](const VXTextFieldViewSuite& s) { return s.SetText(handle_, text.c_str()), 0; });
}

std::u16string CVXTextEditView::GetText() const {
  return WithField(handle_, std::u16string(), [&](const VXTextFieldViewSuite& s) {
    // The first call, with no buffer, asks for the length. For "abc" it gives 3, so the string
    // gets 3 units and the second call is told 4: the terminator lands in the slot std::u16string
    // keeps behind its last unit.
    std::u16string text(static_cast<std::size_t>(s.GetText(handle_, nullptr, 0)), u'\0');
    s.GetText(handle_, text.data(), static_cast<std::int32_t>(text.size()) + 1);
    return text;
  });
}

void CVXTextEditView::SetMaxLength(std::int32_t units) const {
  WithField(handle_, 0,
            [&](const VXTextFieldViewSuite& s) { return s.SetMaxLength(handle_, units), 0; });
}

void CVXTextEditView::SetChangeHandler(VXTextFieldReturnProc proc, void* clientData) const {
  WithField(handle_, 0, [&](const VXTextFieldViewSuite& s) {
    return s.SetReturnProc(handle_, proc, clientData), 0;
  });
}

void CVXTextEditView::Focus() const {
  WithField(handle_, 0, [&](const VXTextFieldViewSuite& s) { return s.Focus(handle_), 0; });
}

}  // namespace vidadi
