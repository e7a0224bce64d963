#include "host/app/batch_dialogs.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "host/runtime/core/host_errors.h"
#include "host/script/qshft_ops.h"
#include "host/script/script_engine.h"
#include "host/script/script_errors.h"
#include "host/widgets/toolkit_dialog.h"
#include "host/widgets/toolkit_item.h"

namespace verdant {

namespace {

using widgets::ToolkitDialog;
using widgets::ToolkitItem;

constexpr const char* kAnswerFunction = "answerDialog";
constexpr const char* kDialogKey = "dialog";

/// The text an item is named by in scripts: ok, cancel, other, or its code.
std::string IdOf(const ToolkitItem& item) {
  // Items without a code are named by their number; any number but 1 to 3 gives an empty id, which
  // ItemNamed never matches.
  if (item.code() == 0) {
    if (item.number() == 1) return "ok";
    if (item.number() == 2) return "cancel";
    if (item.number() == 3) return "other";
    return {};
  }
  std::string id;
  const auto code = static_cast<std::uint32_t>(item.code());
  // Unpacks the code from its highest byte down, so 0x61626364 becomes "abcd". The id has four
  // characters in every case, and a padding space in the code is part of it.
  for (int shift = 24; shift >= 0; shift -= 8) id.push_back(static_cast<char>(code >> shift));
  return id;
}

// Null once Answer has cleared the pointer, so callers test the result before using it.
ToolkitDialog* DialogOf(QSHFTObject self) {
  return static_cast<ToolkitDialog*>(qshft_ops::GetPrivateData(self, kDialogKey));
}

/// The argument at an index as UTF-8 ("" when absent).
std::string Argument(QSHFTContext engine, QSHFTObject args, std::int32_t index) {
  // A missing argument and an undefined one both read as "", so callers cannot tell them from an
  // empty text.
  if (qshft_ops::ArrayLength(args) <= index) return {};
  const QSHFTValue key = qshft_ops::NewNumberValue(engine, index);
  const QSHFTValue value = qshft_ops::NewValue(engine);
  qshft_ops::GetPropertyInto(args, key, value);
  std::string text;
  if (qshft_ops::ValueType(value) != kQSHFTUndefined) {
    // The engine's copy belongs to this function and is freed once its text is in the std::string.
    char* copy = qshft_ops::ValueToStringCopy(value);
    text = copy == nullptr ? "" : copy;
    qshft_ops::FreeEngineString(copy);
  }
  qshft_ops::ReleaseValue(key);
  qshft_ops::ReleaseValue(value);
  return text;
}

// Leaves an error with the engine and returns false, so that a callback can end with "return
// Fail(...)".
bool Fail(QSHFTContext engine, const char* where, const std::string& why) {
  qshft_ops::ThrowScriptError(engine, where, 14, why.c_str());
  return false;
}

// Looks up the item named by the script's first argument; the first match wins when ids repeat. On
// null the script error is already thrown, so callers just return false.
ToolkitItem* ItemNamed(QSHFTContext engine, QSHFTObject self, QSHFTObject args, const char* where) {
  ToolkitDialog* dialog = DialogOf(self);
  const std::string id = Argument(engine, args, 0);
  if (dialog != nullptr)
    for (ToolkitItem* item : dialog->items())
      if (!id.empty() && IdOf(*item) == id) return item;
  Fail(engine, where, "the dialog has no item \"" + id + "\"");
  return nullptr;
}

// Gives a boolean for a button that can be checked and the item's text as UTF-8 for everything
// else, plain push buttons included.
bool Value(QSHFTContext engine, QSHFTObject self, QSHFTObject args, QSHFTValue result, void*) {
  ToolkitItem* item = ItemNamed(engine, self, args, "value");
  if (item == nullptr) return false;
  if (auto* button = qobject_cast<QAbstractButton*>(item->widget());
      button && button->isCheckable()) {
    qshft_ops::SetValueBool(result, button->isChecked());
    return true;
  }
  qshft_ops::SetValueString(result, QString::fromStdU16String(item->Text()).toUtf8().constData());
  return true;
}

bool Set(QSHFTContext engine, QSHFTObject self, QSHFTObject args, QSHFTValue, void*) {
  ToolkitItem* item = ItemNamed(engine, self, args, "set");
  if (item == nullptr) return false;
  const QString value = QString::fromUtf8(Argument(engine, args, 1));
  QWidget* widget = item->widget();
  if (auto* button = qobject_cast<QAbstractButton*>(widget); button && button->isCheckable()) {
    // Any other word, or no second argument, means off.
    const bool on = value == QLatin1String("true") || value == QLatin1String("1");
    // click() toggles, so it is called only when the state differs: "true" on a ticked box does
    // nothing.
    if (button->isChecked() != on) button->click();  // as the user clicks it
    return true;
  }
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    edit->setText(value);
    // setText emits textChanged but not textEdited, which Qt keeps for typing, nor
    // editingFinished. Both are sent by hand so that handlers waiting for a user's input run.
    Q_EMIT edit->textEdited(value);
    Q_EMIT edit->editingFinished();
    return true;
  }
  if (qobject_cast<QPlainTextEdit*>(widget) != nullptr || qobject_cast<QAbstractSlider*>(widget)) {
    // The text goes in first, so that whatever UserChanged sets off finds the new value.
    item->SetText(value.toStdU16String());
    item->UserChanged();
    return true;
  }
  return Fail(engine, "set", "the item \"" + IdOf(*item) + "\" takes no typed value");
}

// Picks the first entry whose text equals the second argument, in a combo box, a list or a tree; a
// text that is not there is a script error and leaves the selection alone.
bool Choose(QSHFTContext engine, QSHFTObject self, QSHFTObject args, QSHFTValue, void*) {
  ToolkitItem* item = ItemNamed(engine, self, args, "choose");
  if (item == nullptr) return false;
  const std::u16string entry = QString::fromUtf8(Argument(engine, args, 1)).toStdU16String();
  QWidget* widget = item->widget();
  if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    const int found = combo->findText(QString::fromStdU16String(entry));
    if (found < 0) return Fail(engine, "choose", "the list has no entry of that text");
    combo->setCurrentIndex(found);
    // setCurrentIndex alone never emits activated, the signal for a user's choice. It is sent even
    // when the entry was current already, as when a user picks it again.
    Q_EMIT combo->activated(found);
    return true;
  }
  if (auto* list = qobject_cast<QListWidget*>(widget)) {
    const auto found = list->findItems(QString::fromStdU16String(entry), Qt::MatchExactly);
    if (found.isEmpty()) return Fail(engine, "choose", "the list has no entry of that text");
    list->setCurrentItem(found.front());
    // Changing the current item does not count as a click in Qt, so the click is announced
    // separately.
    Q_EMIT list->itemClicked(found.front());
    return true;
  }
  if (auto* tree = qobject_cast<QTreeWidget*>(widget)) {
    // The recursive search also finds entries below other entries, which a plain search of the top
    // level would miss.
    const auto found =
        tree->findItems(QString::fromStdU16String(entry), Qt::MatchExactly | Qt::MatchRecursive);
    if (found.isEmpty()) return Fail(engine, "choose", "the list has no entry of that text");
    tree->setCurrentItem(found.front());
    Q_EMIT tree->itemClicked(found.front(), 0);
    return true;
  }
  return Fail(engine, "choose", "the item \"" + IdOf(*item) + "\" is no list");
}

/// Ticks ("true", "1") or unticks an entry's check mark as the user clicks it.
bool Tick(QSHFTContext engine, QSHFTObject self, QSHFTObject args, QSHFTValue, void*) {
  ToolkitItem* item = ItemNamed(engine, self, args, "tick");
  if (item == nullptr) return false;
  const QString entry = QString::fromUtf8(Argument(engine, args, 1));
  const QString value = QString::fromUtf8(Argument(engine, args, 2));
  // A missing third argument reads as "" and so unticks.
  const Qt::CheckState state =
      value == QLatin1String("true") || value == QLatin1String("1") ? Qt::Checked : Qt::Unchecked;
  if (auto* list = qobject_cast<QListWidget*>(item->widget())) {
    const auto found = list->findItems(entry, Qt::MatchExactly);
    if (found.isEmpty()) return Fail(engine, "tick", "the list has no entry of that text");
    // An entry without a check mark has no check state data. Setting one would give it a box the
    // user never sees, so it is refused.
    if (!found.front()->data(Qt::CheckStateRole).isValid())
      return Fail(engine, "tick", "the entry shows no check mark");
    found.front()->setCheckState(state);
    return true;
  }
  if (auto* tree = qobject_cast<QTreeWidget*>(item->widget())) {
    const auto found = tree->findItems(entry, Qt::MatchExactly | Qt::MatchRecursive);
    if (found.isEmpty()) return Fail(engine, "tick", "the list has no entry of that text");
    if (!found.front()->data(0, Qt::CheckStateRole).isValid())
      return Fail(engine, "tick", "the entry shows no check mark");
    // The mark is read and set in column 0, the column findItems searches by default. A changed
    // state makes the tree emit itemChanged itself, so no signal is sent here.
    found.front()->setCheckState(0, state);
    return true;
  }
  return Fail(engine, "tick", "the item \"" + IdOf(*item) + "\" shows no check marks");
}

bool Press(QSHFTContext engine, QSHFTObject self, QSHFTObject args, QSHFTValue, void*) {
  ToolkitItem* item = ItemNamed(engine, self, args, "press");
  if (item == nullptr) return false;
  // click() on a disabled button does nothing and says nothing; the error tells the script that
  // its press had no effect.
  if (!item->widget()->isEnabled())
    return Fail(engine, "press", "the item \"" + IdOf(*item) + "\" is disabled");
  if (auto* button = qobject_cast<QAbstractButton*>(item->widget())) {
    // Handlers connected to the button can run before click() returns, so the dialog may have
    // ended by the time the script goes on; it can ask "running".
    button->click();
  } else {
    item->UserChanged();  // a picture or a link
  }
  return true;
}

// A cleared pointer counts as ended, so an object kept past its dialog answers false instead of
// failing.
bool Running(QSHFTContext, QSHFTObject self, QSHFTValue result, void*) {
  ToolkitDialog* dialog = DialogOf(self);
  qshft_ops::SetValueBool(result, dialog != nullptr && !dialog->ended());
  return true;
}

// Takes over the value and releases it, so callers pass a fresh one and must not release it again.
void Put(QSHFTObject object, const char* name, QSHFTValue value) {
  const QSHFTContext engine = qshft_ops::GetEngine(object);
  const QSHFTValue key = qshft_ops::NewStringValue(engine, name);
  qshft_ops::PutProperty(object, key, value);
  qshft_ops::ReleaseValue(key);
  qshft_ops::ReleaseValue(value);
}

/// Hands one dialog to the answers script.
void Answer(ToolkitDialog& dialog) {
  ScriptEngine& engine = AppEngine();
  const QSHFTContext handle = engine.handle();
  const QSHFTObject object = qshft_ops::NewObjectOfClass(handle, "BatchDialog");
  qshft_ops::SetPrivateData(object, kDialogKey, &dialog);
  Put(object, "title",
      qshft_ops::NewStringValue(handle, dialog.windowTitle().toUtf8().constData()));
  std::vector<QSHFTValue> ids;
  // Items with no id are left out, and so are these two ids, though ItemNamed would still find an
  // item by either of them.
  for (const ToolkitItem* item : dialog.items())
    if (const std::string id = IdOf(*item); !id.empty() && id != "____" && id != "root")
      ids.push_back(qshft_ops::NewStringValue(handle, id.c_str()));
  const QSHFTObject list =
      qshft_ops::NewArgumentList(handle, ids.data(), static_cast<std::int32_t>(ids.size()));
  for (QSHFTValue id : ids) qshft_ops::ReleaseValue(id);
  Put(object, "ids", qshft_ops::NewObjectValue(handle, list));
  // Put released only the value wrapped around the list; the list's own reference is released
  // here.
  qshft_ops::ReleaseObject(list);
  qshft_ops::AddMethod(object, "value", &Value, nullptr);
  qshft_ops::AddMethod(object, "set", &Set, nullptr);
  qshft_ops::AddMethod(object, "choose", &Choose, nullptr);
  qshft_ops::AddMethod(object, "tick", &Tick, nullptr);
  qshft_ops::AddMethod(object, "press", &Press, nullptr);
  qshft_ops::AddPropertyGetter(object, "running", &Running, nullptr);
  const QSHFTValue argument = qshft_ops::NewObjectValue(handle, object);
  const QSHFTObject args = qshft_ops::NewArgumentList(handle, &argument, 1);
  const QSHFTValue result = qshft_ops::NewValue(handle);
  // The whole exchange happens inside this call. The function is looked up by name for each
  // dialog, so a script that replaces answerDialog changes the answers from then on. A failure is
  // printed, not raised, so that the cleanup and the cancelling below still run.
  if (!qshft_ops::CallMethod(qshft_ops::GlobalObject(handle), kAnswerFunction, args, result)) {
    const JSValueRef exception = engine.TakePending();
    std::fprintf(stderr, "verdant: the dialog answers failed: %s\n",
                 exception == nullptr ? "answerDialog did not run"
                                      : DescribeException(engine, exception).c_str());
  }
  qshft_ops::SetPrivateData(object, kDialogKey, nullptr);  // the object may outlive the dialog
  qshft_ops::ReleaseValue(result);
  qshft_ops::ReleaseObject(args);
  qshft_ops::ReleaseValue(argument);
  qshft_ops::ReleaseObject(object);
  // Reached after a failed script as well, so the dialog has been told to end in every case before
  // control goes back to the code that opened it.
  if (!dialog.ended()) {
    std::fprintf(stderr, "verdant: the dialog \"%s\" was left open and is cancelled\n",
                 dialog.windowTitle().toUtf8().constData());
    dialog.EndWith(kZDMCancelItem);
  }
}

}  // namespace

void InstallBatchDialogAnswers(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) RaiseError(kErrBadParameter, "cannot read the dialog answers " + path);
  std::ostringstream text;
  text << file.rdbuf();
  ScriptEngine& engine = AppEngine();
  // The path and first line number go along so that the engine can name the place of an error.
  if (!qshft_ops::RunScript(engine.handle(), text.str().c_str(), path.c_str(), 1, nullptr, nullptr,
                            nullptr)) {
    const JSValueRef exception = engine.TakePending();
    RaiseError(kErrBadParameter, path + ": " +
                                     (exception == nullptr ? std::string("the script failed")
                                                           : DescribeException(engine, exception)));
  }
  const QSHFTValue name = qshft_ops::NewStringValue(engine.handle(), kAnswerFunction);
  const QSHFTValue function = qshft_ops::NewValue(engine.handle());
  qshft_ops::GetPropertyInto(qshft_ops::GlobalObject(engine.handle()), name, function);
  const bool callable = qshft_ops::IsFunction(function);
  qshft_ops::ReleaseValue(name);
  qshft_ops::ReleaseValue(function);
  // The check waits until both values are released, because RaiseError leaves the function.
  if (!callable) RaiseError(kErrBadParameter, path + ": it defines no function answerDialog");
  ToolkitDialog::SetStandIn(&Answer);
}

}  // namespace verdant
