#pragma once
// BaseZDMDialog: a plug-in object bound one-to-one to a toolkit dialog.
//
// The object is the dialog's user data; the toolkit's procedures find it
// there and run one virtual inside a host exception frame, so a host error
// of the plug-in never unwinds into the toolkit. A caller-owned object
// (CreateZDMDialog marks it so) outlives its dialog with no handle; any
// other is deleted when the toolkit destroys the dialog.

#include <cstdint>

#include "ui/toolkit/zdm_handles.h"

namespace vidadi {

class BaseZDMDialog : public IZDMDialog {
 public:
  BaseZDMDialog() = default;
  virtual ~BaseZDMDialog();
  BaseZDMDialog(const BaseZDMDialog&) = delete;
  BaseZDMDialog& operator=(const BaseZDMDialog&) = delete;

  /// Installs the notify and destroy procedures; 0 on success. Derived
  /// classes call it first and go on only when it answers 0.
  virtual std::int32_t Init();
  /// The toolkit's handling of a notification.
  virtual void Notify(IZDMNotifier notifier);
  /// Called by the destroy procedure before the object is deleted or let go.
  virtual void OnDestroy() {}

  void SetCallerOwned(bool owned) { callerOwned_ = owned; }

  /// The procedure CreateZDMDialog hands the toolkit with the object as user
  /// data: binds the handle and runs Init.
  static std::int32_t InitProc(ZDMDialog dialog);

 private:
  static BaseZDMDialog* ObjectOf(ZDMDialog dialog);
  static void NotifyProc(ZDMDialog dialog, ZDMNotifier notifier);
  static void DestroyProc(ZDMDialog dialog);
  void Detach();

  bool callerOwned_ = false;
  bool initDone_ = false;
};

}  // namespace vidadi
