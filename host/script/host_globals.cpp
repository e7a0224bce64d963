/*
 * Puts the host's own globals on an engine's global object and holds the native callbacks behind
 * them. A callback gets the engine's handle and, for a method, a script object with the arguments;
 * it finds the engine from the handle, then either stores its result and returns true or leaves an
 * error pending and returns false. The callbacks keep no state of their own: the current event
 * comes from the engine and a table's strings from the registrations at each read.
 * InstallHostGlobals ties them together and runs the init hooks for `app` last, when everything
 * else is in place.
 */
#include "host/script/host_globals.h"

#include <string>

#include "host/document/model/model_document.h"
#include "host/opening/fdf_opening.h"
#include "host/runtime/text/host_text_ops.h"
#include "host/runtime/text/host_text_record.h"
#include "host/script/app_commands.h"
#include "host/script/app_tools.h"
#include "host/script/doc_objects.h"
#include "host/script/host_objects.h"
#include "host/script/js_string.h"
#include "host/script/object_handles.h"
#include "host/script/object_hooks.h"
#include "host/script/rich_alert_function.h"
#include "host/script/script_console.h"
#include "host/script/script_engine.h"
#include "host/script/script_errors.h"
#include "host/script/script_events.h"
#include "host/script/script_registrations.h"
#include "host/script/script_value.h"

namespace verdant {

namespace {

constexpr std::int32_t kErrNotAllowed = 11;  // the script error of a refused operation

JSObjectRef ArgsOf(QSHFTObject args) { return ObjectOf(args); }

// The arguments arrive as a script object, so their number is its `length` property, converted
// from a script number.
std::size_t ArgumentCount(ScriptEngine& engine, JSObjectRef args) {
  const JsString length("length");
  return static_cast<std::size_t>(
      JSValueToNumber(engine.context(),
                      JSObjectGetProperty(engine.context(), args, length.get(), nullptr), nullptr));
}

/// console.log(...): the arguments as text, separated by spaces.
bool ConsoleLog(QSHFTContext handle, QSHFTObject, QSHFTObject args, QSHFTValue, void*) {
  ScriptEngine& engine = ScriptEngine::Of(handle, "console.log");
  std::string line;
  const std::size_t count = ArgumentCount(engine, ArgsOf(args));
  for (std::size_t i = 0; i < count; ++i) {
    JSValueRef failure = nullptr;
    const JSValueRef argument = JSObjectGetPropertyAtIndex(engine.context(), ArgsOf(args),
                                                           static_cast<unsigned>(i), nullptr);
    // Turning an object into text can run its own toString, which may throw. That exception
    // becomes the result of the call, and nothing is printed, since the line goes out only after
    // the last argument.
    const std::string text = ToUtf8(engine.context(), argument, &failure);
    if (failure != nullptr) {
      engine.SetPending(failure);
      return false;
    }
    // console.log("page", 3) builds "page" and then "page 3". With no arguments the line is empty
    // and is still printed.
    line += (i == 0 ? "" : " ") + text;
  }
  ConsolePrint(line);
  return true;
}

/// app.openDocument(path): the Doc object of the opened file.
bool OpenDocumentMethod(QSHFTContext handle, QSHFTObject, QSHFTObject args, QSHFTValue result,
                        void*) {
  ScriptEngine& engine = ScriptEngine::Of(handle, "app.openDocument");
  // Reading index 0 before the count is checked does no harm: a missing argument reads as
  // undefined, which fails the string test below.
  const JSValueRef path = JSObjectGetPropertyAtIndex(engine.context(), ArgsOf(args), 0, nullptr);
  // The path is not converted from other types. openDocument(5) and openDocument("a.pdf", true)
  // both get the error, the first for its type, the second for its count of 2.
  if (ArgumentCount(engine, ArgsOf(args)) != 1 || !JSValueIsString(engine.context(), path)) {
    ThrowNumberedError(engine, "app.openDocument", kQSHFTErrWrongArgument,
                       "expects one argument, the path of a PDF file");
    return false;
  }
  // Tested before the path is used at all, so a refused call does not touch the file.
  if (engine.events().InOwnDocumentScript()) {
    // A document's own script opens no file of the user's.
    ThrowNumberedError(engine, "app.openDocument", kErrNotAllowed,
                       "is not allowed in the scripts a document carries");
    return false;
  }
  const std::string file = ToUtf8(engine.context(), path, nullptr);
  // A comments file opens the document it belongs to, with its comments in.
  if (fdf_opening::IsFDFFile(file)) {
    const PDDoc target = fdf_opening::OpenFDFFile(file);
    // Opening may give no document. The call then still succeeds, with `result` left as it was.
    if (target != nullptr) result->Set(DocObjectFor(target));
    return true;
  }
  const PDDoc doc = OpenDocument(file);
  NoteScriptOpenedDocument(doc);
  result->Set(DocObjectFor(doc));
  return true;
}

// Getter behind the global `event`. It asks the engine at each read, so a script sees the event
// running at that moment; with none, `result` is left unset.
bool CurrentEvent(QSHFTContext handle, QSHFTObject, QSHFTValue result, void*) {
  ScriptEngine& engine = ScriptEngine::Of(handle, "event");
  if (JSObjectRef event = engine.events().Current()) result->Set(event);
  return true;
}

/// A string table's catch-all getter: the provider's string for the key.
bool TableString(QSHFTContext handle, QSHFTObject, const char* key, QSHFTValue result,
                 void* clientData) {
  ScriptEngine& engine = ScriptEngine::Of(handle, "a string table");
  const auto* tableName = static_cast<const std::string*>(clientData);
  // The table is looked up by name at each read, so nothing of it is kept in the script object. An
  // unknown table, like a provider without a string for the key, answers false with `result`
  // unset.
  const ScriptStringTable* table = ScriptRegistrations::Instance().StringTable(*tableName);
  if (table == nullptr) return false;
  const SXText text = host_texts::NewText();
  // Frees the text on both ways out below, and also if TextOf raises an error.
  struct Destroy {
    SXText text;
    ~Destroy() { host_texts::DestroyText(text); }
  } destroy{text};
  if (!table->provider(key, text, table->clientData)) return false;
  const JsString value(TextOf(text, "a string table").units);
  result->Set(JSValueMakeString(engine.context(), value.get()));
  return true;
}

// DontEnum keeps the host's names out of a for-in over the global object; scripts reach them by
// name as usual.
void PutGlobal(ScriptEngine& engine, const char* name, JSObjectRef object) {
  const JsString key(name);
  JSObjectSetProperty(engine.context(), engine.global(), key.get(), object,
                      kJSPropertyAttributeDontEnum, nullptr);
}

void InstallStringTables(ScriptEngine& engine) {
  for (const std::string* name : ScriptRegistrations::Instance().StringTableNames()) {
    const JSObjectRef table = NewHostObject(engine, "StringTable");
    // The name lives in the registrations, which outlive every engine.
    HostObjectRecord* record = HostRecordOf(table);
    record->getter = &TableString;
    // The cast only drops const to fit the field; TableString reads the pointer back as a const
    // string.
    record->accessorData = const_cast<std::string*>(name);
    PutGlobal(engine, name->c_str(), table);
  }
}

}  // namespace

void InstallHostGlobals(ScriptEngine& engine) {
  const JSObjectRef console = NewHostObject(engine, "Console");
  DefineMethod(engine, console, "log", &ConsoleLog, nullptr);
  PutGlobal(engine, "console", console);

  const JSObjectRef app = NewHostObject(engine, "App");
  DefineMethod(engine, app, "openDocument", &OpenDocumentMethod, nullptr);
  InstallAppTools(engine, app);
  InstallAppCommands(engine, app);
  InstallRichAlertFunction(engine, app);
  PutGlobal(engine, "app", app);

  // A getter and not a stored value, because the current event changes from one script to the next
  // while the global object stays.
  DefineGetter(engine, engine.global(), "event", &CurrentEvent, nullptr);
  InstallStringTables(engine);
  // Last, so that the hooks find `app` with its methods, and the other globals already there. A
  // method added to `app` below this line would be hidden from them.
  RunObjectInitHooks(engine, "App", app);
}

}  // namespace verdant
