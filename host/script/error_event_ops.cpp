// QSHFT operations on script errors and events.
#include "host/script/client_calls.h"
#include "host/script/document_scripts.h"
#include "host/script/js_string.h"
#include "host/script/op_support.h"
#include "host/script/qshft_ops.h"
#include "host/script/script_errors.h"
#include "host/script/script_events.h"
#include "host/script/script_value.h"

namespace verdant::qshft_ops {

void ThrowScriptError(QSHFTContext engine, const char* where, std::int32_t number,
                      const char* message) {
  QshftOp("QSHFT.ThrowScriptError", [&] {
    ThrowNumberedError(ScriptEngine::Of(engine, "QSHFT.ThrowScriptError"), where, number, message);
  });
}

bool TakePendingException(QSHFTContext engine, QSHFTValue into) {
  return QshftOp("QSHFT.TakePendingException", [&] {
    ScriptEngine& owner = ScriptEngine::Of(engine, "QSHFT.TakePendingException");
    // Resolved before the exception is taken, so that a bad `into` is refused while the exception
    // is still with the engine.
    QSHFTValueRec& target = ValueOf(into, "QSHFT.TakePendingException");
    const JSValueRef pending = owner.TakePending();
    // With nothing pending, `into` keeps its old value.
    if (pending == nullptr) return false;
    target.Set(pending);
    return true;
  });
}

// Makes the error and stores it in `into` without throwing it; ThrowValue does that. Its failures
// are reported under the name QSHFT.NewErrorObject, not under this function's own.
void NewNamedErrorObject(QSHFTContext engine, const char* name, const char* message,
                         QSHFTValue into) {
  QshftOp("QSHFT.NewErrorObject", [&] {
    ScriptEngine& owner = ScriptEngine::Of(engine, "QSHFT.NewErrorObject");
    QSHFTValueRec& target = ValueOf(into, "QSHFT.NewErrorObject");
    const JSObjectRef error = NewErrorObject(owner, message != nullptr ? message : "");
    const JsString key("name");
    const JsString text(name != nullptr ? name : "Error");
    // Set on the error itself, where it hides the name inherited from the prototype: "RangeError"
    // with the message "bad page" reads as "RangeError: bad page" when turned into text. DontEnum
    // keeps it out of for-in loops, like the inherited one.
    JSObjectSetProperty(owner.context(), error, key.get(),
                        JSValueMakeString(owner.context(), text.get()),
                        kJSPropertyAttributeDontEnum, nullptr);
    target.Set(error);
  });
}

void ThrowValue(QSHFTContext engine, QSHFTValue value) {
  QshftOp("QSHFT.ThrowValue", [&] {
    ScriptEngine& owner = ScriptEngine::Of(engine, "QSHFT.ThrowValue");
    // Nothing is unwound here. The value waits in the engine as its pending exception, and the
    // calling callback still has to return, as ConsoleLog does with false after SetPending.
    owner.SetPending(ValueOf(value, "QSHFT.ThrowValue").value);
  });
}

void AddErrorReporter(QSHFTContext engine, QSHFTErrorReporter reporter, void* clientData) {
  QshftOp("QSHFT.AddErrorReporter", [&] {
    ScriptEngine::Of(engine, "QSHFT.AddErrorReporter").AddReporter(reporter, clientData);
  });
}

void RemoveErrorReporter(QSHFTContext engine, QSHFTErrorReporter reporter, void* clientData) {
  QshftOp("QSHFT.RemoveErrorReporter", [&] {
    // Takes the same pair of function and client data that AddErrorReporter was given.
    ScriptEngine::Of(engine, "QSHFT.RemoveErrorReporter").RemoveReporter(reporter, clientData);
  });
}

QSHFTObject NewEvent(QSHFTContext engine) {
  return QshftOp("QSHFT.NewEvent", [&] {
    return HandleOf(ScriptEngine::Of(engine, "QSHFT.NewEvent").events().New());
  });
}

void PushEvent(QSHFTObject event) {
  QshftOp("QSHFT.PushEvent", [&] {
    // No engine is passed in: it is found from the event, so the event lands on the stack of the
    // engine it belongs to. PopEvent finds its stack in the same way.
    ScriptEngine::OfObject(ObjectOf(event), "QSHFT.PushEvent").events().Push(ObjectOf(event));
  });
}

void SetEventDocObject(QSHFTObject event, QSHFTObject docObject) {
  QshftOp("QSHFT.SetEventDocObject", [&] {
    ScriptEngine& engine = ScriptEngine::OfObject(ObjectOf(event), "QSHFT.SetEventDocObject");
    // A null Doc object skips the comparison and is handed on as null. Otherwise both objects must
    // resolve to the very same engine, which the comparison of addresses decides.
    if (docObject != nullptr &&
        &ScriptEngine::OfObject(ObjectOf(docObject), "QSHFT.SetEventDocObject") != &engine)
      RaiseError(kErrBadParameter,
                 "QSHFT.SetEventDocObject: the Doc object belongs to another engine");
    engine.events().AttachDoc(ObjectOf(event), ObjectOf(docObject));
  });
}

void PopEvent(QSHFTObject event) {
  QshftOp("QSHFT.PopEvent", [&] {
    ScriptEngine::OfObject(ObjectOf(event), "QSHFT.PopEvent").events().Pop(ObjectOf(event));
  });
}

QSHFTObject CurrentEvent(QSHFTContext engine) {
  return QshftOp("QSHFT.CurrentEvent", [&] {
    // Current() is null when no event is running, and that null is what HandleOf is given.
    return HandleOf(ScriptEngine::Of(engine, "QSHFT.CurrentEvent").events().Current());
  });
}

bool IsContextKind(QSHFTContext engine, const SXAtom* pairs, bool anyOnStack) {
  return QshftOp("QSHFT.IsContextKind", [&] {
    return ScriptEngine::Of(engine, "QSHFT.IsContextKind").events().IsKind(pairs, anyOnStack);
  });
}

void IsolateEvent(QSHFTObject event) {
  QshftOp("QSHFT.IsolateEvent", [&] {
    ScriptEngine::OfObject(ObjectOf(event), "QSHFT.IsolateEvent").events().Isolate(ObjectOf(event));
  });
}

bool FileScriptsRan() {
  // Takes no engine, because the answer holds for the whole process and not for one context.
  return QshftOp("QSHFT.FileScriptsRan", [] { return CommentsFileScriptsRan(); });
}

bool InOwnDocumentScript(QSHFTContext engine) {
  return QshftOp("QSHFT.InOwnDocumentScript", [&] {
    // The same test by which app.openDocument refuses a script that a document carries, so a
    // plug-in can apply the host's rule to its own methods.
    return ScriptEngine::Of(engine, "QSHFT.InOwnDocumentScript").events().InOwnDocumentScript();
  });
}

}  // namespace verdant::qshft_ops
