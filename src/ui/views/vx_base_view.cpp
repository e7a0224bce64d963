#include "ui/views/vx_base_view.h"

#include "core/host/host_error.h"
#include "core/warnings/warning_channel.h"

namespace vidadi {

CVXBaseView::~CVXBaseView() {
  // A destructor must not raise; the host drops the notices with the view.
  Guarded(0, WarnOnError("stop a view's notices", ""), [&] {
    Unwatch();
    return 0;
  });
}

void CVXBaseView::Unwatch() {
  if (handle_ == nullptr) return;
  if (const VXBaseViewSuite* suite = GetBaseViewSuite())
    suite->RemoveEventProc(handle_, kVXViewGoes, &OnViewEvent, this);
}

void CVXBaseView::SetHandle(VXView handle) {
  Unwatch();
  handle_ = handle;
  if (handle_ == nullptr) return;
  if (const VXBaseViewSuite* suite = GetBaseViewSuite())
    suite->AddEventProc(handle_, kVXViewGoes, &OnViewEvent, this);
}

void CVXBaseView::OnViewEvent(VXView view, std::int32_t eventClass, void* clientData) {
  auto* wrapper = static_cast<CVXBaseView*>(clientData);
  if (eventClass == kVXViewGoes && view == wrapper->handle_) wrapper->handle_ = nullptr;
}

void CVXBaseView::DestroyView() {
  if (handle_ == nullptr) return;
  const VXView view = handle_;
  Unwatch();
  handle_ = nullptr;
  if (const VXBaseViewSuite* suite = GetBaseViewSuite()) suite->Destroy(view);
}

namespace {

// Calls the base suite with a bound view; answers the fallback otherwise.
template <typename Result, typename Call>
Result WithView(VXView view, Result fallback, Call&& call) {
  const VXBaseViewSuite* suite = GetBaseViewSuite();
  if (suite == nullptr || view == nullptr) return fallback;
  return call(*suite);
}

}  // namespace

void CVXBaseView::Invalidate() const {
  WithView(handle_, 0, [&](const VXBaseViewSuite& s) { return s.Invalidate(handle_), 0; });
}
void CVXBaseView::SetVisible(bool visible) const {
  WithView(handle_, 0, [&](const VXBaseViewSuite& s) { return s.SetVisible(handle_, visible), 0; });
}
bool CVXBaseView::IsVisible() const {
  return WithView(handle_, false, [&](const VXBaseViewSuite& s) { return s.IsVisible(handle_); });
}
void CVXBaseView::SetEnabled(bool enabled) const {
  WithView(handle_, 0, [&](const VXBaseViewSuite& s) { return s.SetEnabled(handle_, enabled), 0; });
}
bool CVXBaseView::IsEnabled() const {
  return WithView(handle_, false, [&](const VXBaseViewSuite& s) { return s.IsEnabled(handle_); });
}
std::int32_t CVXBaseView::GetCode() const {
  return WithView(handle_, std::int32_t{0},
                  [&](const VXBaseViewSuite& s) { return s.GetCode(handle_); });
}

VXViewRect CVXBaseView::GetFrame() const {
  VXViewRect frame{};
  if (const VXBaseViewSuite* suite = GetBaseViewSuite(); suite != nullptr && handle_ != nullptr)
    suite->GetFrame(handle_, &frame);
  return frame;
}

void CVXBaseView::SetFrame(const VXViewRect& frame) const {
  if (const VXBaseViewSuite* suite = GetBaseViewSuite(); suite != nullptr && handle_ != nullptr)
    suite->SetFrame(handle_, &frame);
}

void CVXBaseView::SetToolTip(const char* tip) const {
  if (const VXControlViewSuite* suite = GetControlViewSuite();
      suite != nullptr && handle_ != nullptr)
    suite->SetToolTip(handle_, tip);
}

}  // namespace vidadi
