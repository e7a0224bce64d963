/*
 * Implements the methods that scripts call on the dialog object, and installs them on it. Each
 * call passes through WithDialog, which finds the CJSZDMDialog behind the script object, runs the
 * method's body and reports host errors to the script. The bodies read their argument with
 * FirstArgument, IdArgument or ForEachFlag, then act on the dialog's core, its items or the
 * toolkit's dialog suite. Nothing is kept between calls, since a script can hold the object longer
 * than the dialog lives.
 */
#include "script/dialogs/dialog_object.h"

#include <string>

#include "core/agg/agg_containers.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/script/qs_val.h"
#include "core/script/script_aggregate.h"
#include "script/dialogs/agg_texts.h"
#include "script/dialogs/dialog_item_ids.h"
#include "script/dialogs/script_dialog.h"
#include "ui/toolkit/zdm_item_text.h"

namespace vidadi {

namespace {

const QSHFTTable& QS() { return *gHost.qshft.table; }

/// Element 0 of the argument list, or the empty value.
CQS::Val FirstArgument(QSHFTContext engine, QSHFTObject args) {
  CQS::Val value(engine);
  if (args == nullptr || QS().ArrayLength(args) < 1) return value;
  const CQS::Val index(engine, std::int32_t{0});
  QS().GetPropertyInto(args, index.handle(), value.handle());
  return value;
}

// Only the first four bytes of an ordinary name count, so "name1" and "name2" give the same id;
// "cancel" and "other" are matched whole.
std::int32_t IdArgument(QSHFTContext engine, QSHFTObject args) {
  return ItemIdFromText(FirstArgument(engine, args).GetStdString());
}

/// A method body that runs only while the dialog lives; host errors become
/// script errors of the method.
template <typename Body>
bool WithDialog(QSHFTContext engine, QSHFTObject self, const char* where, Body&& body) {
  // Looked up afresh on each call, because the dialog may have ended since the last one. A null
  // answer returns true, so the script sees a call that succeeded.
  CJSZDMDialog* dialog = CJSZDMDialog::OfObject(self);
  if (dialog == nullptr) return true;
  const std::int32_t code = CatchHostError([&] { body(*dialog); });
  if (code == 0) return true;
  // `where` is the method name the script sees in the error; returning false tells the engine that
  // the call failed.
  QS().ThrowScriptError(engine, where, code, HostErrorText(code).c_str());
  return false;
}

/// Calls `each` with the item and the boolean of every entry of a
/// dictionary argument whose id names an item.
template <typename Each>
void ForEachFlag(CJSZDMDialog& dialog, QSHFTContext engine, QSHFTObject args, Each&& each) {
  // Expects an argument such as {"abcd": true, "efgh": false}; one that does not convert to a
  // dictionary changes nothing.
  CAgg values;
  QSValueToCAgg(values, FirstArgument(engine, args).handle(), true);
  if (values.GetKind() != kAggStringDict) return;
  for (auto& [key, value] : values.AsStringDict()) {
    CAgg id(key.get());
    const IZDMItem item = dialog.core().GetItem(ItemIdFromText(AggUtf8(id)));
    CAgg flag = value;
    // An id without an item is passed over, so one unknown name does not stop the remaining
    // entries.
    if (item) each(item, flag.AsBool());
  }
}

bool Load(QSHFTContext engine, QSHFTObject self, QSHFTObject args, QSHFTValue, void*) {
  return WithDialog(engine, self, "load", [&](CJSZDMDialog& dialog) {
    const CQS::Val argument = FirstArgument(engine, args);
    CAgg values;
    QSValueToCAgg(values, argument.handle(), true);
    // The core gets the argument twice: converted to an aggregate and, if it is an object, as the
    // script object itself. The holder stays in scope until LoadValues returns; for other
    // arguments it is null.
    QSHeldObject object;
    if (argument.GetType() == kQSHFTObjectType) object = argument.GetObject();
    dialog.core().LoadValues(values, object.get());
  });
}

bool Store(QSHFTContext engine, QSHFTObject self, QSHFTObject, QSHFTValue result, void*) {
  return WithDialog(engine, self, "store", [&](CJSZDMDialog& dialog) {
    // The values are gathered first and only then converted into the result, so an error raised
    // while gathering leaves the result unwritten.
    CAgg values = dialog.core().StoreValues();
    CAggToQSValue(result, values);
  });
}

bool End(QSHFTContext engine, QSHFTObject self, QSHFTObject args, QSHFTValue, void*) {
  return WithDialog(engine, self, "end", [&](CJSZDMDialog& dialog) {
    // The id is what EndModal receives as the dialog's result: end("ok") passes 1, end("cancel")
    // 2. Without the suite the call does nothing.
    if (const ZDMScriptDialogSuite* suite = GetZDMScriptDialogSuite())
      suite->EndModal(dialog.handle(), IdArgument(engine, args));
  });
}

bool Enable(QSHFTContext engine, QSHFTObject self, QSHFTObject args, QSHFTValue, void*) {
  return WithDialog(engine, self, "enable", [&](CJSZDMDialog& dialog) {
    ForEachFlag(dialog, engine, args, [](const IZDMItem& item, bool on) { item.SetEnabled(on); });
  });
}

bool Visible(QSHFTContext engine, QSHFTObject self, QSHFTObject args, QSHFTValue, void*) {
  return WithDialog(engine, self, "visible", [&](CJSZDMDialog& dialog) {
    ForEachFlag(dialog, engine, args, [](const IZDMItem& item, bool on) { item.SetVisible(on); });
  });
}

bool Focus(QSHFTContext engine, QSHFTObject self, QSHFTObject args, QSHFTValue, void*) {
  return WithDialog(engine, self, "focus", [&](CJSZDMDialog& dialog) {
    const IZDMItem item = dialog.core().GetItem(IdArgument(engine, args));
    // An unknown id or a missing suite makes this a quiet no-op, not a script error.
    if (const ZDMScriptDialogSuite* suite = GetZDMScriptDialogSuite(); suite && item)
      suite->FocusItem(item.handle());
  });
}

bool MakeDefault(QSHFTContext engine, QSHFTObject self, QSHFTObject args, QSHFTValue, void*) {
  return WithDialog(engine, self, "makeDefault", [&](CJSZDMDialog& dialog) {
    // The id goes to the core without a lookup of the item, unlike in Focus and Resize.
    // CJSZDMDialog::Notify later compares pressed items with the core's default and cancel ids.
    dialog.core().MakeDefault(IdArgument(engine, args));
  });
}

bool MakeCancel(QSHFTContext engine, QSHFTObject self, QSHFTObject args, QSHFTValue, void*) {
  return WithDialog(engine, self, "makeCancel", [&](CJSZDMDialog& dialog) {
    dialog.core().MakeCancel(IdArgument(engine, args));
  });
}

bool MakeLink(QSHFTContext engine, QSHFTObject self, QSHFTObject args, QSHFTValue, void*) {
  return WithDialog(engine, self, "makeLink",
                    [&](CJSZDMDialog& dialog) { dialog.core().AddLink(IdArgument(engine, args)); });
}

bool Resize(QSHFTContext engine, QSHFTObject self, QSHFTObject args, QSHFTValue, void*) {
  return WithDialog(engine, self, "resize", [&](CJSZDMDialog& dialog) {
    // The argument is an item id, not a size: the item is fitted to the text it holds.
    const IZDMItem item = dialog.core().GetItem(IdArgument(engine, args));
    if (const ZDMScriptDialogSuite* suite = GetZDMScriptDialogSuite(); suite && item)
      suite->FitItemToText(item.handle());
  });
}

}  // namespace

// Called once for each new dialog object. The methods get no user data, because each finds its
// dialog through the object it is called on. A name here should match the one its function gives
// WithDialog, or errors will name another method.
void InstallDialogObjectMethods(QSHFTObject object) {
  struct Method {
    const char* name;
    QSHFTMethodProc proc;
  };
  static constexpr Method kMethods[] = {
      {"load", &Load},
      {"store", &Store},
      {"end", &End},
      {"enable", &Enable},
      {"focus", &Focus},
      {"visible", &Visible},
      {"makeDefault", &MakeDefault},
      {"makeCancel", &MakeCancel},
      {"makeLink", &MakeLink},
      {"resize", &Resize},
  };
  for (const Method& method : kMethods) QS().AddMethod(object, method.name, method.proc, nullptr);
}

}  // namespace vidadi
