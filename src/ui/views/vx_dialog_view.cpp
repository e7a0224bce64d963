/*
 * Runs one host window for a subclass: Show has Prepare make and fill it, installs two static
 * callbacks with the dialog as their client data, and shows it. Clicks and window notices come
 * back through ItemHitProc and WindowEventProc, which lead to Close or to the virtual hooks. The
 * callbacks hold a plain pointer to the dialog, so they are taken off before it destroys or
 * replaces its window.
 */
#include "ui/views/vx_dialog_view.h"

#include "core/host/host_error.h"
#include "core/warnings/warning_channel.h"

namespace vidadi {

namespace {
constexpr std::int32_t kHelpItem = 4;  // no help here: its presses do nothing
}  // namespace

CVXDialogView::~CVXDialogView() {
  // A destructor must not raise; the host destroys the window with its owner.
  Guarded(0, WarnOnError("close the dialog's window", ""), [&] {
    ReleaseWindow();
    return 0;
  });
}

void CVXDialogView::DetachCallbacks() {
  if (window_ == nullptr || !callbacksInstalled_) return;
  if (const VXWindowSuite* suite = GetWindowSuite()) {
    suite->SetItemHitProc(window_, nullptr, nullptr);
    suite->SetEventProc(window_, nullptr, nullptr);
  }
  callbacksInstalled_ = false;
}

// The callbacks go first, so that destroying the window sends no notice back into the dialog.
void CVXDialogView::ReleaseWindow() {
  DetachCallbacks();
  if (window_ != nullptr)
    if (const VXWindowSuite* suite = GetWindowSuite()) suite->Destroy(window_);
  window_ = nullptr;
}

// The new window must not be the one already held, since that one is destroyed before the new
// handle is stored. The next Show installs the callbacks.
void CVXDialogView::SetWindow(VXWindow window) {
  ReleaseWindow();
  window_ = window;
}

void CVXDialogView::Show() {
  Prepare();
  const VXWindowSuite* suite = GetWindowSuite();
  if (suite == nullptr || window_ == nullptr) return;
  // A hidden window keeps its callbacks, so showing it again installs nothing.
  if (!callbacksInstalled_) {
    suite->SetItemHitProc(window_, &ItemHitProc, this);
    suite->SetEventProc(window_, &WindowEventProc, this);
    callbacksInstalled_ = true;
  }
  suite->Show(window_);
}

std::int32_t CVXDialogView::RunModal() {
  Show();
  if (const VXWindowSuite* suite = GetWindowSuite(); suite != nullptr && window_ != nullptr)
    suite->RunModal(window_);
  return result_;
}

std::int32_t CVXDialogView::Close(std::int32_t result) {
  // Runs while the window is still up, so it can read the controls; an error raised here leaves
  // the window open and the result as it was.
  OnClose();
  if (const VXWindowSuite* suite = GetWindowSuite(); suite != nullptr && window_ != nullptr) {
    suite->Hide(window_);
    suite->EndModal(window_);
  }
  result_ = result;
  return result;
}

VXView CVXDialogView::FindItem(std::int32_t code) const {
  const VXWindowSuite* windows = GetWindowSuite();
  const VXBaseViewSuite* views = GetBaseViewSuite();
  if (windows == nullptr || views == nullptr || window_ == nullptr) return nullptr;
  const VXView content = windows->ContentView(window_);
  return content == nullptr ? nullptr : views->FindByCode(content, code);
}

// False keeps the window open: ItemHitProc calls Close only after true, and Apply has not run.
bool CVXDialogView::OnOK() {
  if (!Validate()) return false;
  Apply();
  return true;
}

void CVXDialogView::ItemHitProc(std::int32_t kind, VXView item, void* clientData) {
  auto* view = static_cast<CVXDialogView*>(clientData);
  // A view callback must not raise into the host: the error ends this item hit only.
  Guarded(0, WarnOnError("handle a click in the dialog", ""), [&] {
    // Only a plain hit is matched with the OK and Cancel codes; other kinds go to OnItemHit even
    // when they come from those buttons.
    if (kind != kVXItemHit) {
      view->OnItemHit(kind, item);
      return 0;
    }
    const VXBaseViewSuite* views = GetBaseViewSuite();
    const std::int32_t code = views == nullptr ? 0 : views->GetCode(item);
    if (code == kOK) {
      if (view->OnOK()) view->Close(kOK);
    } else if (code == kCancel) {
      view->Close(kCancel);
    } else if (code != kHelpItem) {
      view->OnItemHit(kind, item);
    }
    return 0;
  });
}

void CVXDialogView::WindowEventProc(VXWindow window, std::int32_t kind, void* clientData) {
  auto* view = static_cast<CVXDialogView*>(clientData);
  if (window != view->window_) return;
  // A view callback must not raise into the host: the error ends this notice only.
  Guarded(0, WarnOnError("handle a notice of the dialog", ""), [&] {
    if (kind == kVXWindowDestroyed) {
      view->callbacksInstalled_ = false;  // the host destroys it: nothing to detach or release
      view->window_ = nullptr;
    } else if (kind == kVXWindowCloseAsked) {
      view->Close(kCancel);
    } else if (kind == kVXWindowResized) {
      view->OnResized();
    }
    return 0;
  });
}

}  // namespace vidadi
