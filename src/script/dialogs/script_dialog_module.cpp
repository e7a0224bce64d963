/*
 * Gives scripts execDialog and measureDialog on every app object and runs the dialogs behind them.
 * ExecDialog writes the layout of a new CJSZDMDialog and then either runs it modally or, when
 * inheritDialog names a live dialog, lets Replace move the new page into that window. gStack gets
 * an entry for each modal run, with the innermost at the front, where Replace parks what it
 * swapped out. MeasureDialog goes only as far as a hidden dialog, reads its bounds and discards
 * it. Both catch host errors and throw them as script errors.
 */
#include "script/dialogs/script_dialog_module.h"

#include <deque>
#include <memory>
#include <optional>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/host/resource_context.h"
#include "core/module/module.h"
#include "core/script/qs_engine_scope.h"
#include "core/script/qs_val.h"
#include "core/script/stream_object.h"
#include "script/dialogs/agg_texts.h"
#include "script/dialogs/dialog_item_ids.h"
#include "script/dialogs/dialog_object.h"
#include "script/dialogs/dialog_trust.h"
#include "script/dialogs/resource_context_lookup.h"
#include "script/dialogs/script_dialog.h"
#include "script/script_methods.h"
#include "ui/alerts/alert_scope.h"

namespace vidadi {

namespace {

constexpr const char* kNotConverted = "Couldn't Convert to a dialog layout";

const QSHFTTable& QS() { return *gHost.qshft.table; }

/// The dialogs that replacements left behind, one entry per modal run.
std::deque<std::unique_ptr<CJSZDMDialog>> gStack;

class CJSZDMModule final : public CModule {
 public:
  bool Init() override;
  ~CJSZDMModule() = default;
};

CJSZDMModule* gModule = nullptr;

// Answers false so that a method can end with `return Throw(...)`, false being how it reports
// failure to the engine.
bool Throw(QSHFTContext engine, const char* where, std::int32_t number, const char* message) {
  QS().ThrowScriptError(engine, where, number, message);
  return false;
}

bool IsUntrusted(QSHFTContext engine) { return !InTrustedDialogContext(engine); }

/// A teardown of a parked or measured dialog that nothing may escape.
void Discard(std::unique_ptr<CJSZDMDialog>& dialog) {
  // A run that saw no replacement has an empty entry in gStack, so null is an ordinary case here.
  if (dialog == nullptr) return;
  dialog->DestroyModeless();
  dialog.reset();
}

ZDMRect BoundsOf(ZDMDialog dialog) { return IZDMDialog(dialog).GetBoundsRect(); }

/// The page of `fresh` goes into the running `running` (see execDialog's
/// inheritDialog); `fresh` keeps the old page, parked until the next swap
/// or the end of the run.
void Replace(CJSZDMDialog& running, std::unique_ptr<CJSZDMDialog> fresh, QSHFTObject inherit) {
  if (!gStack.empty()) Discard(gStack.front());
  CJSZDMCoreImpl& old = running.core();
  const bool wasBusy = old.busy();
  // Both cores are marked busy so that no "idle" reaches a half-exchanged page. The earlier state
  // is put back at the end, not simply cleared, in case the caller had already set it.
  old.SetBusy(true);
  fresh->core().SetBusy(true);
  const QSHFTObject monitor = fresh->core().monitor();
  fresh->SetMonitor(nullptr);  // no call-back runs on the page being built
  if (!fresh->CreateModeless()) {
    // The running dialog still has its monitor, layout and items at this point, so putting the
    // flag back is enough to leave it on its old page.
    old.SetBusy(wasBusy);
    RaiseHostError(kErrGeneral, "the dialog's new page could not be built");
  }
  running.SetMonitor(monitor);
  // The layout goes with its page: it holds the backgrounds that InitializePage applies and the
  // pixels of the pictures, and the parked page needs its own for as long as it exists.
  std::swap(old.layout(), fresh->core().layout());
  const IZDMDialog shown(running.handle());
  const IZDMDialog built(fresh->handle());
  shown.SetText(built.GetText());
  const ZDMRect o = BoundsOf(running.handle());
  const ZDMRect n = BoundsOf(fresh->handle());
  const int width = n.right - n.left;
  const int height = n.bottom - n.top;
  ZDMRect bounds{};
  // The first replacement centers the new size on the old window, and later ones keep the lower
  // right corner. With an old window from 100 to 300 across and a new width of 100, the first
  // gives 150 to 250 and a later one 200 to 300. The mark is kept on the script's dialog object,
  // so it lasts from one swap to the next.
  if (QS().GetPrivateData(inherit, kDialogObjectCentered) != nullptr) {
    bounds = {static_cast<std::int16_t>(o.bottom - height),
              static_cast<std::int16_t>(o.right - width), o.bottom, o.right};
  } else {
    const int cx = (o.left + o.right) / 2;
    const int cy = (o.top + o.bottom) / 2;
    // The far edges are the near ones plus the full size, because halving drops the odd pixel: a
    // height of 101 goes from cy - 50 to cy + 51.
    bounds = {static_cast<std::int16_t>(cy - height / 2), static_cast<std::int16_t>(cx - width / 2),
              static_cast<std::int16_t>(cy - height / 2 + height),
              static_cast<std::int16_t>(cx - width / 2 + width)};
    QS().SetPrivateData(inherit, kDialogObjectCentered, &gStack);  // any non-null word
  }
  // Swap the pages: every child of one root goes into the other.
  const QITItemSuite* qit = GetQITItemSuite();
  const IZDMItem oldRoot = old.GetItem(kRootItemId);
  const IZDMItem newRoot = fresh->core().GetItem(kRootItemId);
  if (qit != nullptr && oldRoot && newRoot) {
    const QITItem oldPane = oldRoot.GetQITItem();
    const QITItem newPane = newRoot.GetQITItem();
    // Both lists are complete before anything moves. SetParent changes the children being counted,
    // and a page that had already arrived would be taken for part of the outgoing one.
    std::vector<QITItem> incoming, outgoing;
    for (std::int32_t i = 0; i < qit->CountChildren(newPane); ++i)
      incoming.push_back(qit->GetChild(newPane, i));
    for (std::int32_t i = 0; i < qit->CountChildren(oldPane); ++i)
      outgoing.push_back(qit->GetChild(oldPane, i));
    for (const QITItem child : incoming) qit->SetParent(child, oldPane);
    for (const QITItem child : outgoing) qit->SetParent(child, newPane);
  }
  shown.SetBoundsRect(bounds);
  // The old page's links and column ids have to be gone before "initialize" loads the new page,
  // which may use the same item ids.
  old.ReleaseItemWrappers();
  old.InitializePage();
  old.SetBusy(wasBusy);
  // The old page's items now sit under `fresh`, so it is parked and not destroyed here. The entry
  // is made when no modal run has supplied one.
  if (gStack.empty()) gStack.emplace_front();
  gStack.front() = std::move(fresh);
}

/// The window of the document a Doc object names, or null (not a Doc, or
/// a document no window shows).
VXDoc ViewerDocOfValue(const CQS::Val& value) {
  if (!IsGiven(value) || value.GetType() != kQSHFTObjectType) return nullptr;
  const QSHeldObject object = value.GetObject();
  const auto doc = static_cast<PDDoc>(QS().GetPrivateData(object.get(), "PDDoc"));
  if (doc == nullptr) return nullptr;
  // No window shows it: the dialog comes up as it would without one.
  return Guarded(static_cast<VXDoc>(nullptr), [&] { return gHost.verdView->DocOfPDDoc(doc); });
}

bool ExecDialog(QSHFTContext engine, QSHFTObject, QSHFTObject args, QSHFTValue result, void*) {
  constexpr const char* kWhere = "execDialog";
  const CQS::Val monitor(engine), inherit(engine), parentDoc(engine);
  QSHFTArgSpec specs[] = {{"monitor", kQSHFTAnyType, 0, monitor.handle()},
                          {"inheritDialog", kQSHFTObjectType, kQSHFTOptionalArg, inherit.handle()},
                          {"parentDoc", kQSHFTAnyType, kQSHFTOptionalArg, parentDoc.handle()},
                          {nullptr, kQSHFTAnyType, kQSHFTOptionalArg, nullptr}};
  if (!ParseScriptArguments(engine, kWhere, args, specs)) return false;
  // The argument is declared with any type, so the demand for an object is made here.
  if (monitor.GetType() != kQSHFTObjectType)
    return Throw(engine, kWhere, kScriptErrFailed, nullptr);
  auto dialog = std::make_unique<CJSZDMDialog>(monitor.handle(), IsUntrusted(engine));
  bool written = false;
  // An unreadable layout and a host error while writing it end in the same script error, and this
  // happens before the running dialog is touched.
  const std::int32_t failed = CatchHostError([&] { written = dialog->WriteLayout(); });
  if (failed != 0 || !written) return Throw(engine, kWhere, kScriptErrFailed, kNotConverted);
  CJSZDMDialog* running = nullptr;
  QSHeldObject inheritObject;
  if (IsGiven(inherit) && inherit.GetType() == kQSHFTObjectType) {
    inheritObject = inherit.GetObject();
    // Null also for a dialog that has ended, in which case the call goes on as an ordinary modal
    // run.
    running = CJSZDMDialog::OfObject(inheritObject.get());
  }
  std::int32_t ended = kScriptCancelItem;
  // The monitor may name another plug-in whose resources the dialog uses.
  const std::int16_t resources = FindExtensionResourceContext(monitor.GetObject().get());
  // The context lasts until this function returns, so it also covers the call-backs of the modal
  // run, in which PictureNamed looks at the current resource file.
  std::optional<StVerdResourceContext> context;
  if (resources != 0) {
    context.emplace(resources);
  } else {
    context.emplace();
  }
  const std::int32_t error = CatchHostError([&] {
    if (running != nullptr) {
      Replace(*running, std::move(dialog), inheritObject.get());
      return;
    }
    // Pushed before the run so that a Replace during it finds this run's own entry at the front,
    // not that of an outer dialog.
    gStack.emplace_front();
    // A dialog of a document shows over that document's window and names it.
    const VXDoc owner = ViewerDocOfValue(parentDoc);
    std::optional<StAlertScope> scope;
    if (owner != nullptr) scope.emplace(owner);
    // The error is held until the entry has been removed; otherwise an outer run would find this
    // run's leftover at the front and take it for its own.
    const std::int32_t runError = CatchHostError([&] { ended = dialog->RunModal(); });
    Discard(gStack.front());
    gStack.pop_front();
    Reraise(runError);
  });
  if (error != 0) {
    // The toolkit's general failure is a missing window (a batch run).
    const std::string why =
        error == kErrGeneral ? LocalizedUtf8(IDS_JS_DIALOG_NO_WINDOW) : HostErrorText(error);
    return Throw(engine, kWhere, kScriptErrFailed, why.c_str());
  }
  // After a replacement the result is left alone, because the dialog has not ended yet. A finished
  // run answers the id of the item that ended it.
  if (running == nullptr) {
    const std::string id = ItemIdToText(ended);
    QS().SetValueString(result, id.c_str());
  }
  return true;
}

bool MeasureDialog(QSHFTContext engine, QSHFTObject, QSHFTObject args, QSHFTValue result, void*) {
  constexpr const char* kWhere = "measureDialog";
  const CQS::Val monitor(engine);
  QSHFTArgSpec specs[] = {{"template", kQSHFTAnyType, 0, monitor.handle()},
                          {nullptr, kQSHFTAnyType, kQSHFTOptionalArg, nullptr}};
  if (!ParseScriptArguments(engine, kWhere, args, specs)) return false;
  auto dialog = std::make_unique<CJSZDMDialog>(monitor.handle(), IsUntrusted(engine));
  bool written = false;
  if (CatchHostError([&] { written = dialog->WriteLayout(); }) != 0 || !written)
    return Throw(engine, kWhere, kScriptErrFailed, kNotConverted);
  dialog->SetMonitor(nullptr);  // measuring runs no call-back
  const std::int16_t resources = FindExtensionResourceContext(monitor.GetObject().get());
  std::optional<StVerdResourceContext> context;
  if (resources != 0) {
    context.emplace(resources);
  } else {
    context.emplace();
  }
  ZDMRect bounds{};
  const std::int32_t error = CatchHostError([&] {
    // Raised as the general error so that the code below reports it with the same text as a
    // missing window.
    if (!dialog->CreateModeless())
      RaiseHostError(kErrGeneral, "the dialog could not be built to be measured");
    bounds = BoundsOf(dialog->handle());
  });
  // Runs before the error is looked at, so the hidden dialog goes away on both paths. The bounds
  // have been copied out by then.
  Discard(dialog);
  if (error != 0) {
    const std::string why =
        error == kErrGeneral ? LocalizedUtf8(IDS_JS_DIALOG_NO_WINDOW) : HostErrorText(error);
    return Throw(engine, kWhere, kScriptErrFailed, why.c_str());
  }
  // The script gets an array of width and height: bounds from 10 to 310 across and from 20 to 220
  // down give 300 and 200.
  const CQS::Val width(engine, static_cast<std::int32_t>(bounds.right - bounds.left));
  const CQS::Val height(engine, static_cast<std::int32_t>(bounds.bottom - bounds.top));
  const QSHFTValue values[] = {width.handle(), height.handle()};
  const QSHeldObject array = QSHeldObject::Adopt(QS().NewArgumentList(engine, values, 2));
  QS().SetValueObject(result, array.get());
  return true;
}

// The pair of nulls marks the end of the table.
constexpr AppMethod kAppMethods[] = {
    {"execDialog", &ExecDialog}, {"measureDialog", &MeasureDialog}, {nullptr, nullptr}};

bool CJSZDMModule::Init() {
  AddMethodsToEveryApp(kAppMethods);
  return true;
}

}  // namespace

bool CreateJSZDMModule() {
  // A second call keeps the module that exists.
  if (gModule == nullptr) gModule = new CJSZDMModule();
  return true;
}

bool DestroyJSZDMModule() {
  // Parked dialogs are ended through Discard here; left in gStack, they would be destroyed with
  // the static at exit, without DestroyModeless.
  while (!gStack.empty()) {
    Discard(gStack.front());
    gStack.pop_front();
  }
  delete gModule;
  gModule = nullptr;
  return true;
}

}  // namespace vidadi
