/*
 * Runs a dialog object through the host's modal loop and steers its start, its OK button and its
 * end. CreateZDMDialog hands the object to a suite's RunModal along with the base's InitProc; Init
 * then binds the OK item, places the dialog and fills it. A press on OK travels from the item's
 * Notify to OKPressed, OnOK, Validate and Apply, and reaches the base handling only if they agree.
 * OnDestroy closes the sequence.
 */
#include "ui/toolkit/verd_zdm_dialog.h"

#include "core/host/host_error.h"
#include "core/host/host_tables.h"

namespace vidadi {

CVerdZDMDialogOKButtonItem::CVerdZDMDialogOKButtonItem(ZDMItem item, CVerdZDMDialog* dialog)
    : BaseZDMItem(item, dialog), dialog_(dialog) {}

void CVerdZDMDialogOKButtonItem::Notify(IZDMNotifier notifier) {
  // A refusal keeps the dialog open: the toolkit never sees the press.
  if (notifier.IsNotifierType(kZDMUserChangedNotifier) && !dialog_->OKPressed()) return;
  BaseZDMItem::Notify(notifier);
}

CVerdZDMDialog::CVerdZDMDialog(VXDoc parent)
    : parent_(parent != nullptr ? parent : gHost.verdView->GetActiveDoc()) {}

// Deletes null, which does nothing, when OnDestroy has already run.
CVerdZDMDialog::~CVerdZDMDialog() { delete okItem_; }

std::int32_t CVerdZDMDialog::Init() {
  if (const std::int32_t answer = BaseZDMDialog::Init(); answer != 0) return answer;
  // A layout without an OK item leaves okItem_ null, and the dialog still starts.
  if (const IZDMItem ok = GetItem(kZDMOKItem))
    okItem_ = new CVerdZDMDialogOKButtonItem(ok.handle(), this);
  Place();
  SetupItems();
  return 0;
}

void CVerdZDMDialog::Place() {
  const ZDMRect saved = GetSavedBounds();
  if (saved.top == 0 && saved.left == 0 && saved.bottom == 0 && saved.right == 0) return;
  // With left 20, top 10, right 20, bottom 10 the frame has no area, so the dialog only moves to
  // (20, 10).
  if (saved.left < saved.right && saved.top < saved.bottom) {
    SetBoundsRect(saved);
  } else {
    Move(saved.left, saved.top);
  }
}

void CVerdZDMDialog::Notify(IZDMNotifier notifier) {
  BaseZDMDialog::Notify(notifier);
  if (notifier.IsNotifierType(kZDMWindowMovedNotifier) ||
      notifier.IsNotifierType(kZDMBoundsChangedNotifier))
    SaveBounds(GetBoundsRect());
}

void CVerdZDMDialog::OnDestroy() {
  Hide();
  // Runs before the base's own ending and before the OK item is deleted.
  OnClose();
  BaseZDMDialog::OnDestroy();
  delete okItem_;  // takes its procedures off the button first
  okItem_ = nullptr;
}

bool CVerdZDMDialog::Show(bool visible) {
  if (!visible) {
    Hide();
    return false;
  }
  IZDMDialog::Show(true);
  return true;
}

// The qualified call reaches the handle's Show; a plain Show(false) would come back here without
// end.
void CVerdZDMDialog::Hide() { IZDMDialog::Show(false); }

bool CVerdZDMDialog::OnOK() {
  // The base Validate answers false, so a subclass must override it before OK can close the
  // dialog.
  if (!Validate()) return false;
  Apply();
  return true;
}

std::int32_t CreateZDMDialog(CVerdZDMDialog* dialog, bool useZDM, std::int32_t resource,
                             const char* name, std::int32_t style) {
  EnsureToolkitSuites();
  // Set before the run because the object may live on the caller's stack.
  dialog->SetCallerOwned(true);
  const VerdPluginRef plugin = gHost.verdViewBramble->GetPluginRef();
  constexpr std::int32_t kNoOptions = 0;
  if (useZDM) {
    const ZDMDialogSuite* suite = GetZDMDialogSuite();
    if (suite == nullptr) RaiseHostError(kErrGeneral, "the viewer offers no dialog layouts");
    return suite->RunModal(plugin, name, resource, style, &BaseZDMDialog::InitProc, dialog,
                           kNoOptions);
  }
  const QITConversionSuite* suite = GetQITConversionSuite();
  if (suite == nullptr) RaiseHostError(kErrGeneral, "the viewer offers no dialog conversions");
  return suite->RunModal(plugin, name, resource, style, &BaseZDMDialog::InitProc, dialog,
                         kNoOptions);
}

}  // namespace vidadi
