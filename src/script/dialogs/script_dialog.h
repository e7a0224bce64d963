#pragma once
// CJSZDMDialog: a dialog that a script describes (its monitor object), on
// the toolkit's dialogs of layout text.
//
// Every user change of an item runs the monitor's method of the item's id
// with the dialog's "ZDMDialog" object, then "idle". OK first asks
// "validate" (false keeps the dialog open) and runs "commit"; OK and Cancel
// end the run, other items only when the script says so ("end"). The
// dialog's object is the caller's; main thread only.

#include <string>

#include "core/script/qs_held_object.h"
#include "script/dialogs/script_dialog_core.h"
#include "ui/toolkit/base_zdm_dialog.h"
#include "verd_types.h"

namespace vidadi {

/// The name under which script dialogs register their layout text.
inline constexpr const char* kScriptDialogLayoutName = "JSZDM";

class CJSZDMDialog : public BaseZDMDialog {
 public:
  /// A dialog of the monitor (a value that holds no object makes a dialog
  /// without call-backs). Untrusted dialogs show the warning.
  CJSZDMDialog(QSHFTValue monitor, bool untrusted);
  ~CJSZDMDialog() override;

  std::int32_t Init() override;
  void Notify(IZDMNotifier notifier) override;
  void OnDestroy() override;

  CJSZDMCoreImpl& core() { return core_; }
  /// Replaces the monitor whose call-backs run (null: none run).
  void SetMonitor(QSHFTObject monitor);
  QSHFTObject dialogObject() const { return dialogObject_.get(); }

  /// Registers the layout text with the dialog manager; false when there is
  /// none or it does not read (the reason then goes to the console).
  bool WriteLayout();
  /// Runs it modally; answers the id that ended it.
  std::int32_t RunModal();
  /// Makes it modeless and hidden (NewDialog); false when the toolkit could
  /// not. DestroyModeless ends such a dialog.
  bool CreateModeless();
  void DestroyModeless();

  /// The script dialog of a "ZDMDialog" object, or null (also once dead).
  static CJSZDMDialog* OfObject(QSHFTObject object);

 private:
  CJSZDMCoreImpl core_;
  QSHeldObject monitor_;
  QSHeldObject dialogObject_;
  bool torn_ = false;
};

}  // namespace vidadi
