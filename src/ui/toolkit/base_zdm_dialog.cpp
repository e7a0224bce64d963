#include "ui/toolkit/base_zdm_dialog.h"

#include "core/host/host_error.h"
#include "core/warnings/warning_channel.h"

namespace vidadi {

BaseZDMDialog::~BaseZDMDialog() {
  if (handle_ != nullptr && !callerOwned_) Detach();
}

void BaseZDMDialog::Detach() {
  if (const ZDMDialogSuite* suite = GetZDMDialogSuite()) {
    suite->SetUserData(handle_, nullptr);
    suite->SetNotifyProc(handle_, nullptr);
    suite->SetDestroyProc(handle_, nullptr);
    suite->Destroy(handle_);  // inside the dialog's destroy procedure this only lets go
  }
  handle_ = nullptr;
}

std::int32_t BaseZDMDialog::Init() {
  EnsureToolkitSuites();
  const ZDMDialogSuite* suite = GetZDMDialogSuite();
  if (suite == nullptr) return kZDMInitFailed;
  suite->SetNotifyProc(handle_, &NotifyProc);
  suite->SetDestroyProc(handle_, &DestroyProc);
  return 0;
}

void BaseZDMDialog::Notify(IZDMNotifier notifier) {
  if (const ZDMDialogSuite* suite = GetZDMDialogSuite())
    suite->DefaultNotify(handle_, notifier.handle());
}

BaseZDMDialog* BaseZDMDialog::ObjectOf(ZDMDialog dialog) {
  const ZDMDialogSuite* suite = GetZDMDialogSuite();
  if (suite == nullptr || dialog == nullptr) return nullptr;
  // A dialog the host cannot tell about has no object of ours: null, which callers check.
  return Guarded(static_cast<BaseZDMDialog*>(nullptr),
                 [&] { return static_cast<BaseZDMDialog*>(suite->GetUserData(dialog)); });
}

std::int32_t BaseZDMDialog::InitProc(ZDMDialog dialog) {
  BaseZDMDialog* object = ObjectOf(dialog);
  if (object == nullptr) return kZDMInitFailed;
  // kZDMInitFailed is the toolkit's own failure answer: the dialog does not open.
  return Guarded(kZDMInitFailed, WarnOnError("open the dialog", ""), [&] {
    object->handle_ = dialog;
    const std::int32_t answer = object->Init();
    object->initDone_ = true;
    return answer;
  });
}

void BaseZDMDialog::NotifyProc(ZDMDialog dialog, ZDMNotifier notifier) {
  BaseZDMDialog* object = ObjectOf(dialog);
  if (object == nullptr) return;
  // A toolkit callback must not raise into the host: the error ends this notification only.
  Guarded(0, WarnOnError("handle a notification of the dialog", ""), [&] {
    if (object->initDone_) {
      object->Notify(IZDMNotifier(notifier));
    } else if (const ZDMDialogSuite* suite = GetZDMDialogSuite()) {
      suite->DefaultNotify(dialog, notifier);  // not bound yet: the toolkit answers
    }
    return 0;
  });
}

void BaseZDMDialog::DestroyProc(ZDMDialog dialog) {
  BaseZDMDialog* object = ObjectOf(dialog);
  if (object == nullptr) return;
  // A toolkit callback at teardown must not raise, and the dialog goes anyway.
  Guarded(0, WarnOnError("close the dialog", ""), [&] {
    object->OnDestroy();
    return 0;
  });
  if (object->callerOwned_) {
    object->handle_ = nullptr;  // its own scope deletes it later, with no host call
    return;
  }
  delete object;
}

}  // namespace vidadi
