#pragma once
// One script engine: a global context in a context group of its own, with
// the state the host keeps beside it (pending exception, error reporters,
// requests, events, class names, live value holders).
//
// Handles: QSHFTContext is the ScriptEngine, QSHFTObject the engine's own
// object reference, QSHFTValue a ScriptValue.

#include <JavaScriptCore/JavaScript.h>

#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "qshft_table.h"

struct QSHFTValueRec;
struct QSHFTClassRec {
  std::string name;
};

namespace verdant {

class ScriptEvents;

class ScriptEngine {
 public:
  /// A new engine with the host's globals; its init hooks have run.
  static std::unique_ptr<ScriptEngine> Create();
  ~ScriptEngine();
  ScriptEngine(const ScriptEngine&) = delete;
  ScriptEngine& operator=(const ScriptEngine&) = delete;

  /// The engine behind a handle; raises kErrBadParameter for one that is
  /// null or gone.
  static ScriptEngine& Of(QSHFTContext engine, const char* operation);
  /// The engine of an engine context, or of an object; raises as Of.
  static ScriptEngine& OfContext(JSContextRef context, const char* operation);
  static ScriptEngine& OfObject(JSObjectRef object, const char* operation);
  /// Whether any engine lives (none once the host has quit: their objects
  /// went with them).
  static bool AnyLive();

  QSHFTContext handle() { return reinterpret_cast<QSHFTContext>(this); }
  JSGlobalContextRef context() const { return context_; }
  JSObjectRef global() const { return JSContextGetGlobalObject(context_); }

  /// A script error that reached the host: kept as the pending exception,
  /// then the error reporters are told.
  void ReportException(JSValueRef exception);
  /// Sets the pending exception without telling anyone (a callback that
  /// fails hands it to the engine this way).
  void SetPending(JSValueRef exception);
  /// Takes the pending exception (null when there is none).
  JSValueRef TakePending();

  void AddReporter(QSHFTErrorReporter reporter, void* clientData);
  void RemoveReporter(QSHFTErrorReporter reporter, void* clientData);

  /// A C++ exception that a callback let out: it cannot cross the engine's
  /// frames, so it is kept and thrown again once the engine has returned.
  void KeepForeignException(std::exception_ptr exception);
  void RethrowForeignException();

  void Enter() { ++requests_; }
  void Leave(const char* operation);
  bool busy() const { return requests_ > 0; }

  void SetTimeLimit(double seconds);
  /// True once the time limit stopped a script; cleared by the next run.
  bool timedOut() const { return timedOut_; }
  double timeLimit() const { return timeLimit_; }
  void ClearTimedOut() { timedOut_ = false; }

  ScriptEvents& events() { return *events_; }

  /// Interned class names (ClassName handles live as long as the engine).
  QSHFTClass ClassNamed(const std::string& name);

  /// Value holders made in this engine; they are emptied when it goes.
  void Adopt(QSHFTValueRec* value) { values_.insert(value); }
  void Forget(QSHFTValueRec* value) { values_.erase(value); }

  /// The hidden key under which a plain object keeps its private data.
  JSValueRef privateKey() const { return privateKey_; }
  /// Object.prototype.toString as the engine began, which tells built-in classes apart.
  JSObjectRef builtInToString() const { return builtInToString_; }

  /// The function that locks members against documents' scripts (see
  /// shared_members.h), kept while the engine lives; null in an engine
  /// that no document shares.
  JSObjectRef memberLock() const { return memberLock_; }
  void SetMemberLock(JSObjectRef lock);

  /// Documents that scripts of this engine run for (innermost last).
  std::vector<JSObjectRef>& docStack() { return docStack_; }

  /// Registered constructor classes by name; their records live with the
  /// constructor objects, which the engine keeps.
  std::map<std::string, struct ConstructorRecord*>& constructors() { return constructors_; }

 private:
  ScriptEngine();
  static bool ShouldTerminate(JSContextRef context, void* data);

  JSContextGroupRef group_;
  JSGlobalContextRef context_;
  JSValueRef privateKey_ = nullptr;
  JSObjectRef builtInToString_ = nullptr;
  JSObjectRef memberLock_ = nullptr;
  JSValueRef pending_ = nullptr;
  std::exception_ptr foreign_;
  std::vector<std::pair<QSHFTErrorReporter, void*>> reporters_;
  int requests_ = 0;
  double timeLimit_ = 0;
  bool timedOut_ = false;
  std::unique_ptr<ScriptEvents> events_;
  std::map<std::string, std::unique_ptr<QSHFTClassRec>> classes_;
  std::unordered_set<QSHFTValueRec*> values_;
  std::vector<JSObjectRef> docStack_;
  std::map<std::string, struct ConstructorRecord*> constructors_;
};

/// Brackets a request on an engine for a scope.
class StEngineRequest {
 public:
  explicit StEngineRequest(ScriptEngine& engine) : engine_(engine) { engine_.Enter(); }
  ~StEngineRequest() { engine_.Leave("leaving a request"); }
  StEngineRequest(const StEngineRequest&) = delete;
  StEngineRequest& operator=(const StEngineRequest&) = delete;

 private:
  ScriptEngine& engine_;
};

/// The application engine, made on first use.
ScriptEngine& AppEngine();
/// The application engine when it has been made, else null.
ScriptEngine* RunningAppEngine();
/// Ends the application engine: Doc objects are told they go, then the
/// engine is destroyed. A later AppEngine() makes a new one.
void ShutDownAppEngine();

}  // namespace verdant
