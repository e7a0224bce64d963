// QSHFT operations on engines: making them, requests, limits, running text.
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "host/runtime/core/script_deadline.h"
#include "host/script/client_calls.h"
#include "host/script/doc_objects.h"
#include "host/script/js_string.h"
#include "host/script/op_support.h"
#include "host/script/qshft_ops.h"
#include "host/script/script_console.h"
#include "host/script/script_events.h"

namespace verdant::qshft_ops {

namespace {

// The engines NewContext made, each owned by its entry here. The handle a plug-in holds owns
// nothing, so erasing an entry is what ends an engine's life.
std::vector<std::unique_ptr<ScriptEngine>>& Contexts() {
  // Contexts nobody released go with the process, not with its statics.
  static auto* contexts = new std::vector<std::unique_ptr<ScriptEngine>>;
  return *contexts;
}

/// Keeps a Doc object on the engine's document stack while a script runs
/// for it.
class StDocContext {
 public:
  // Only an object that stands for a document is pushed. With no `this`, or with one that is not a
  // Doc object, the stack stays as it was, and CurrentDocObject goes on answering the document of
  // the script around this one.
  StDocContext(ScriptEngine& engine, JSObjectRef thisObject) : engine_(engine) {
    if (thisObject != nullptr && DocumentOfObject(engine, thisObject) != nullptr) {
      engine_.docStack().push_back(thisObject);
      pushed_ = true;
    }
  }
  // Pops only what the constructor pushed. Popping regardless would take the entry of an outer
  // script whenever this one ran without a Doc object.
  ~StDocContext() {
    if (pushed_) engine_.docStack().pop_back();
  }
  // A copy would pop the same entry a second time.
  StDocContext(const StDocContext&) = delete;
  StDocContext& operator=(const StDocContext&) = delete;

 private:
  ScriptEngine& engine_;
  bool pushed_ = false;
};

}  // namespace

QSHFTContext GetAppEngine() {
  return QshftOp("QSHFT.GetAppEngine", [] { return AppEngine().handle(); });
}

QSHFTContext NewContext() {
  return QshftOp("QSHFT.NewContext", [] {
    Contexts().push_back(ScriptEngine::Create());
    return Contexts().back()->handle();
  });
}

// Ends an engine that NewContext made. Any other engine is refused, since it has no entry in
// Contexts() to give up.
void ReleaseContext(QSHFTContext engine) {
  QshftOp("QSHFT.ReleaseContext", [&] {
    ScriptEngine& owner = ScriptEngine::Of(engine, "QSHFT.ReleaseContext");
    const auto found = std::find_if(Contexts().begin(), Contexts().end(),
                                    [&](const auto& made) { return made.get() == &owner; });
    if (found == Contexts().end())
      RaiseError(kErrBadParameter, "QSHFT.ReleaseContext: the engine was not made by NewContext");
    // A running script can reach this operation through a plug-in. Destroying its engine then
    // would pull the context from under the evaluation still on the call stack.
    if (owner.busy())
      RaiseError(kErrBadParameter, "QSHFT.ReleaseContext: the engine is still running a request");
    // Ownership moves out before the entry is erased, so the engine is destroyed at the end of the
    // block, when the list no longer holds it. Code run by its destructor finds Contexts() already
    // consistent.
    const std::unique_ptr<ScriptEngine> released = std::move(*found);
    Contexts().erase(found);
  });
}

QSHFTContext GetEngine(QSHFTObject object) {
  return QshftOp("QSHFT.GetEngine", [&] {
    return ScriptEngine::OfObject(ObjectOf(object), "QSHFT.GetEngine").handle();
  });
}

// The engine is read from the value's own record, so this also works for a value that holds a
// number or a string, where GetEngine needs an object.
QSHFTContext GetValueEngine(QSHFTValue value) {
  return QshftOp("QSHFT.GetValueEngine",
                 [&] { return ValueOf(value, "QSHFT.GetValueEngine").engine->handle(); });
}

QSHFTObject GlobalObject(QSHFTContext engine) {
  return QshftOp("QSHFT.GlobalObject",
                 [&] { return HandleOf(ScriptEngine::Of(engine, "QSHFT.GlobalObject").global()); });
}

void EnterEngine(QSHFTContext engine) {
  QshftOp("QSHFT.EnterEngine", [&] { ScriptEngine::Of(engine, "QSHFT.EnterEngine").Enter(); });
}

void LeaveEngine(QSHFTContext engine) {
  QshftOp("QSHFT.LeaveEngine",
          [&] { ScriptEngine::Of(engine, "QSHFT.LeaveEngine").Leave("QSHFT.LeaveEngine"); });
}

bool EngineBusy(QSHFTContext engine) {
  return QshftOp("QSHFT.EngineBusy",
                 [&] { return ScriptEngine::Of(engine, "QSHFT.EngineBusy").busy(); });
}

void SetExecutionTimeLimit(QSHFTContext engine, double seconds) {
  QshftOp("QSHFT.SetExecutionTimeLimit",
          [&] { ScriptEngine::Of(engine, "QSHFT.SetExecutionTimeLimit").SetTimeLimit(seconds); });
}

double GetExecutionTimeLimit(QSHFTContext engine) {
  return QshftOp("QSHFT.GetExecutionTimeLimit", [&] {
    return ScriptEngine::Of(engine, "QSHFT.GetExecutionTimeLimit").timeLimit();
  });
}

// Answers true when the script ended without an error and false when Settle reports one; a null
// `source` raises instead. On false, `result` keeps what it held before.
bool RunScript(QSHFTContext engine, const char* source, const char* sourceName,
               std::int32_t firstLine, QSHFTObject event, QSHFTObject thisObject,
               QSHFTValue result) {
  return QshftOp("QSHFT.RunScript", [&] {
    ScriptEngine& owner = ScriptEngine::Of(engine, "QSHFT.RunScript");
    if (source == nullptr) RaiseError(kErrBadParameter, "QSHFT.RunScript: no script text");
    const JsString script(source);
    const JsString name(sourceName != nullptr ? sourceName : "");
    JSValueRef exception = nullptr;
    JSValueRef answer = nullptr;
    // Cleared before the run, so that a time-out left by an earlier script is not taken for this
    // one's.
    owner.ClearTimedOut();
    {
      // The four guards end in reverse order at the closing brace: document, event, request,
      // deadline. The block closes before Settle, so the error is dealt with and the result stored
      // after this script's event and document have been taken off again.
      const StScriptDeadline deadline(owner.timeLimit());
      const StEngineRequest request(owner);
      const StScriptEvent current(owner.events(), ObjectOf(event));
      const StDocContext doc(owner, ObjectOf(thisObject));
      // Line numbers in JavaScriptCore start at 1, so a `firstLine` of 0 or -3 becomes 1 while 12
      // stays 12. Without a source name the engine gets null, not the empty string made above.
      answer = JSEvaluateScript(owner.context(), script.get(), ObjectOf(thisObject),
                                sourceName != nullptr ? name.get() : nullptr,
                                std::max(firstLine, 1), &exception);
    }
    if (!Settle(owner, exception)) return false;
    // A caller that does not want the script's value passes null for `result`.
    if (result != nullptr) ValueOf(result, "QSHFT.RunScript").Set(answer);
    return true;
  });
}

// Null prints as an empty text. The `verdant::` is needed: the plain name would find this very
// function and call it without end.
void ConsolePrint(const char* utf8) {
  QshftOp("QSHFT.ConsolePrint", [&] { verdant::ConsolePrint(utf8 != nullptr ? utf8 : ""); });
}

QSHFTObject DocScriptObject(PDDoc doc) {
  return QshftOp("QSHFT.DocScriptObject", [&] { return HandleOf(DocObjectFor(doc)); });
}

// The Doc object pushed last, whether by a running script or by PushDocContext, or null when the
// stack is empty.
QSHFTObject CurrentDocObject(QSHFTContext engine) {
  return QshftOp("QSHFT.CurrentDocObject", [&] {
    ScriptEngine& owner = ScriptEngine::Of(engine, "QSHFT.CurrentDocObject");
    return owner.docStack().empty() ? nullptr : HandleOf(owner.docStack().back());
  });
}

}  // namespace verdant::qshft_ops

namespace verdant::qshft_ops {

QSHFTObject GetAppObject() {
  return QshftOp("QSHFT.GetAppObject", [] {
    ScriptEngine& engine = AppEngine();
    const JsString name("app");
    // Looked up on the global object at each call, not remembered. If `app` is missing or holds,
    // say, a number, the check below raises an error instead of handing out a handle to something
    // that is no object.
    const JSValueRef app =
        JSObjectGetProperty(engine.context(), engine.global(), name.get(), nullptr);
    if (app == nullptr || !JSValueIsObject(engine.context(), app))
      RaiseError(kErrGeneral, "QSHFT.GetAppObject: the application engine has no app object");
    return HandleOf(JSValueToObject(engine.context(), app, nullptr));
  });
}

namespace {

/// The documents pushed, with their Doc objects, so that a Pop checks its
/// document without reading an object that may have gone with it.
std::vector<std::pair<PDDoc, JSObjectRef>>& PushedDocs() {
  // Holds only what PushDocContext added. StDocContext pushes to the engine's stack alone, so that
  // stack can be longer than this list.
  static std::vector<std::pair<PDDoc, JSObjectRef>> pushed;
  return pushed;
}

}  // namespace

void PushDocContext(PDDoc doc) {
  QshftOp("QSHFT.PushDocContext", [&] {
    if (doc == nullptr) RaiseError(kErrBadParameter, "QSHFT.PushDocContext: no document");
    // Obtained before either list changes, so a failure here leaves both as they were. The two
    // pushes below belong together, as PopDocContext compares their last entries.
    const JSObjectRef object = DocObjectFor(doc);
    AppEngine().docStack().push_back(object);
    PushedDocs().emplace_back(doc, object);
  });
}

void PopDocContext(PDDoc doc) {
  QshftOp("QSHFT.PopDocContext", [&] {
    auto& pushed = PushedDocs();
    auto& stack = AppEngine().docStack();
    // Pops must mirror pushes. After push A and push B, a pop of A finds B last and is refused,
    // with both lists unchanged. The last test also refuses a pop while a script for another
    // document has its own Doc object on top.
    if (pushed.empty() || pushed.back().first != doc || stack.empty() ||
        stack.back() != pushed.back().second)
      RaiseError(kErrBadParameter, "QSHFT.PopDocContext: the document is not the last one pushed");
    stack.pop_back();
    pushed.pop_back();
  });
}

}  // namespace verdant::qshft_ops
