/*
 * Carries one script dialog from its description to its teardown. The constructor pairs the
 * script's monitor with a dialog object and lets the core read the description. WriteLayout
 * registers the layout text under a fixed name, and RunModal or CreateModeless opens the dialog by
 * that name, so WriteLayout has to succeed first. While it is open, Init, Notify and OnDestroy
 * pass the toolkit's events to the core and to the monitor's methods.
 */
#include "script/dialogs/script_dialog.h"

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/script/qs_engine_scope.h"
#include "core/warnings/warning_channel.h"
#include "script/dialogs/dialog_item_ids.h"
#include "script/dialogs/dialog_object.h"

namespace vidadi {

namespace {

constexpr std::size_t kWhySize = 512;
constexpr std::int32_t kNoOptions = 0;
constexpr std::int32_t kModalStyle = 0;
constexpr std::int32_t kModelessStyle = 2;
constexpr std::int32_t kNoResource = 0;  // the layout comes by name

const QSHFTTable& QS() { return *gHost.qshft.table; }

}  // namespace

CJSZDMDialog::CJSZDMDialog(QSHFTValue monitor, bool untrusted) : core_(*this) {
  core_.SetUntrusted(untrusted);
  if (monitor != nullptr && QS().ValueType(monitor) == kQSHFTObjectType)
    monitor_ = QSHeldObject::Adopt(QS().ValueAsObject(monitor));
  if (monitor_) {
    const QSHFTContext engine = QS().GetEngine(monitor_.get());
    const StQSEngine request(engine);
    dialogObject_ = QSHeldObject::Adopt(QS().NewObjectOfClass(engine, kDialogObjectClass));
    // A raw pointer back to this dialog, which the destructor has to clear because scripts may
    // still hold the object.
    QS().SetPrivateData(dialogObject_.get(), kDialogObjectSelf, this);
    InstallDialogObjectMethods(dialogObject_.get());
  }
  // Comes last because it is handed the dialog object, which by now has its back pointer and its
  // methods.
  core_.ReadDescription(monitor_.get(), dialogObject_.get());
}

CJSZDMDialog::~CJSZDMDialog() {
  if (dialogObject_) {
    QS().SetPrivateData(dialogObject_.get(), kDialogObjectSelf, nullptr);
    QS().SetPrivateData(dialogObject_.get(), kDialogObjectDead, this);  // any non-null word
  }
}

void CJSZDMDialog::SetMonitor(QSHFTObject monitor) { core_.SetMonitor(monitor); }

bool CJSZDMDialog::WriteLayout() {
  const std::optional<std::string> text = core_.LayoutText();
  // The comma expression makes sure the suites are fetched before this one is asked for.
  const ZDMScriptDialogSuite* suite = (EnsureToolkitSuites(), GetZDMScriptDialogSuite());
  if (!text || suite == nullptr) return false;
  char why[kWhySize] = {};
  if (suite->RegisterLayoutText(kScriptDialogLayoutName, text->data(), text->size(), why,
                                sizeof why) == 0)
    return true;
  // Only a refused registration has a reason to print; a missing text or suite returns false
  // without a message.
  QS().ConsolePrint(why);
  return false;
}

std::int32_t CJSZDMDialog::Init() {
  // A nonzero answer from the base ends the start here, before the core is initialized.
  if (const std::int32_t answer = BaseZDMDialog::Init(); answer != 0) return answer;
  core_.Initialize();
  return 0;
}

void CJSZDMDialog::Notify(IZDMNotifier notifier) {
  const IZDMItem item = notifier.GetItem();
  if (item && notifier.IsNotifierType(kZDMUserChangedNotifier)) {
    const std::int32_t code = item.GetCode();
    // The item's code takes precedence; its id is used only when the code is 0.
    const std::int32_t id = code != 0 ? code : item.GetID();
    if (id == kWarningItemId) return;
    if (id == kScriptOKItem) {
      // OK closes only when "validate" agrees; then "commit" runs.
      if (!core_.CallMonitor("validate")) return;
      core_.CallMonitor("commit");
    }
    // The id's text is the name of the monitor method to call, so pressing OK runs "validate",
    // "commit" and then "ok".
    core_.CallMonitor(ItemIdToText(id));
    // When a script has made an item of its own the default or cancel item, pressing it runs only
    // the monitor's method and skips the base's handling. The standard OK and Cancel always go on
    // to the base.
    const bool scriptsOwn = (id == core_.defaultId() || id == core_.cancelId()) &&
                            id != kScriptOKItem && id != kScriptCancelItem;
    if (!scriptsOwn) BaseZDMDialog::Notify(notifier);
  } else {
    BaseZDMDialog::Notify(notifier);
  }
  // Reached after either branch, but not after the early returns for the warning label or a
  // refused "validate".
  if (!core_.busy()) core_.CallMonitor("idle");
}

void CJSZDMDialog::OnDestroy() {
  // The flag is set before the teardown starts, so a second or nested call returns at once.
  if (torn_) return;
  torn_ = true;
  core_.Destroy();
  core_.ReleaseItemWrappers();
}

std::int32_t CJSZDMDialog::RunModal() {
  EnsureToolkitSuites();
  SetCallerOwned(true);
  const QITConversionSuite* suite = GetQITConversionSuite();
  // With no caller-visible answer for "not opened", this raises a host error, where CreateModeless
  // returns false.
  if (suite == nullptr) RaiseHostError(kErrGeneral, "the viewer offers no dialog conversions");
  return suite->RunModal(gHost.verdViewBramble->GetPluginRef(), kScriptDialogLayoutName,
                         kNoResource, kModalStyle, &BaseZDMDialog::InitProc, this, kNoOptions);
}

bool CJSZDMDialog::CreateModeless() {
  EnsureToolkitSuites();
  SetCallerOwned(true);
  const QITConversionSuite* suite = GetQITConversionSuite();
  if (suite == nullptr) return false;
  return suite->NewDialog(gHost.verdViewBramble->GetPluginRef(), kScriptDialogLayoutName,
                          kNoResource, kModelessStyle, &BaseZDMDialog::InitProc, this,
                          kNoOptions) != nullptr;
}

void CJSZDMDialog::DestroyModeless() {
  if (handle_ == nullptr) return;
  if (const ZDMDialogSuite* suite = GetZDMDialogSuite()) {
    const ZDMDialog dialog = handle_;
    // Closing must not raise; the host's end of the dialog frees it, and the log hears why.
    Guarded(0, WarnOnError("close a script's dialog", ""), [&] {
      suite->Destroy(dialog);  // its destroy procedure tears this object down
      return 0;
    });
  }
  // Cleared even when closing failed, so a further call does nothing.
  handle_ = nullptr;
}

CJSZDMDialog* CJSZDMDialog::OfObject(QSHFTObject object) {
  if (object == nullptr) return nullptr;
  // The mark is tested before the pointer is read, so an object whose dialog is gone gives null.
  if (QS().GetPrivateData(object, kDialogObjectDead) != nullptr) return nullptr;
  return static_cast<CJSZDMDialog*>(QS().GetPrivateData(object, kDialogObjectSelf));
}

}  // namespace vidadi
