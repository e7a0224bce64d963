#pragma once
// CVerdZDMDialog: the base of the plug-in's modal dialogs on the
// dialog-manager toolkit. It binds an OK button that closes the dialog only
// when Validate agrees (then Apply runs), restores a saved placement and
// offers it back when the user moves or resizes the dialog, and runs one
// sequence when the dialog starts (SetupItems) and ends (OnClose).
//
// Run one with CreateZDMDialog from the caller's scope:
//
//   CMyDialog dialog(doc);
//   const StVerdResourceContext resources;
//   if (CreateZDMDialog(&dialog, false, kMyLayout) == kZDMOKItem) ...

#include "ui/toolkit/base_zdm_dialog.h"
#include "ui/toolkit/base_zdm_item.h"
#include "verd_types.h"

namespace vidadi {

class CVerdZDMDialog;

/// The dialog's item 1: a user's press asks the dialog's OKPressed first.
class CVerdZDMDialogOKButtonItem : public BaseZDMItem {
 public:
  CVerdZDMDialogOKButtonItem(ZDMItem item, CVerdZDMDialog* dialog);
  void Notify(IZDMNotifier notifier) override;

 private:
  CVerdZDMDialog* dialog_;
};

class CVerdZDMDialog : public BaseZDMDialog {
 public:
  /// The dialog belongs to a viewer document (null: the active one).
  explicit CVerdZDMDialog(VXDoc parent = nullptr);
  ~CVerdZDMDialog() override;

  std::int32_t Init() override;
  void Notify(IZDMNotifier notifier) override;
  void OnDestroy() override;

  virtual bool Show(bool visible);
  virtual void Hide();
  /// Fills the items; runs once the dialog and its OK item are bound.
  virtual void SetupItems() = 0;
  /// Validate, then Apply: true closes the dialog.
  virtual bool OnOK();
  virtual bool Validate() { return false; }
  virtual void Apply() {}
  /// The dialog ends (after OK, Cancel or the close box).
  virtual void OnClose() = 0;
  /// A placement kept from an earlier run: all zero leaves it to the host; a
  /// rectangle with left < right and top < bottom is the whole frame; any
  /// other only moves the dialog to (left, top).
  virtual ZDMRect GetSavedBounds() { return {}; }
  virtual void SaveBounds(const ZDMRect&) {}
  /// The OK item was pressed; true lets the dialog close.
  virtual bool OKPressed() { return OnOK(); }

  VXDoc parent() const { return parent_; }

 private:
  void Place();

  VXDoc parent_;
  CVerdZDMDialogOKButtonItem* okItem_ = nullptr;
};

/// Runs a dialog object modally from layout `resource` of the current
/// resource file (callers make the plug-in's current, StVerdResourceContext);
/// answers the number of the item that ended it (kZDMOKItem,
/// kZDMCancelItem). The object stays the caller's. `useZDM` runs it through
/// the dialog suite, else through the conversion suite. Raises kErrGeneral
/// when the toolkits are gone.
std::int32_t CreateZDMDialog(CVerdZDMDialog* dialog, bool useZDM, std::int32_t resource,
                             const char* name = "", std::int32_t style = 0);

}  // namespace vidadi
