#include "script_engine.h"

#include <algorithm>

#include "client_calls.h"
#include "doc_objects.h"
#include "host_errors.h"
#include "host_globals.h"
#include "host_objects.h"
#include "js_private_api.h"
#include "js_string.h"
#include "script_events.h"
#include "script_registrations.h"
#include "script_value.h"

namespace verdant {

namespace {

std::map<JSGlobalContextRef, ScriptEngine*>& Engines() {
  static std::map<JSGlobalContextRef, ScriptEngine*> engines;
  return engines;
}

std::unique_ptr<ScriptEngine>& AppEngineSlot() {
  static std::unique_ptr<ScriptEngine> engine;
  return engine;
}

ScriptEngine& Found(JSGlobalContextRef context, const char* operation) {
  const auto found = Engines().find(context);
  if (found == Engines().end())
    RaiseError(kErrBadParameter, std::string(operation) + ": the script engine has been closed");
  return *found->second;
}

void RunEngineInitHooks(ScriptEngine& engine) {
  for (const ScriptEngineHook& hook : ScriptRegistrations::Instance().engineInitHooks())
    hook.hook(engine.handle(), hook.clientData);
}

}  // namespace

ScriptEngine::ScriptEngine()
    : group_(JSContextGroupCreate()),
      context_(JSGlobalContextCreateInGroup(group_, GlobalObjectClass())),
      events_(std::make_unique<ScriptEvents>(*this)) {
  JSObjectSetPrivate(global(), new HostObjectRecord("Global"));
  const JsString description("private data");
  privateKey_ = JSValueMakeSymbol(context_, description.get());
  JSValueProtect(context_, privateKey_);
  Engines().emplace(context_, this);
}

std::unique_ptr<ScriptEngine> ScriptEngine::Create() {
  std::unique_ptr<ScriptEngine> engine(new ScriptEngine);
  InstallHostGlobals(*engine);
  RunEngineInitHooks(*engine);
  return engine;
}

ScriptEngine::~ScriptEngine() {
  ForgetDocObjects(*this);
  for (QSHFTValueRec* value : std::vector<QSHFTValueRec*>(values_.begin(), values_.end()))
    value->Orphan();
  events_.reset();
  for (const auto& [name, record] : constructors_) JSValueUnprotect(context_, record->prototype);
  constructors_.clear();
  TakePending();
  JSValueUnprotect(context_, privateKey_);
  Engines().erase(context_);
  JSGlobalContextRelease(context_);
  JSContextGroupRelease(group_);
}

ScriptEngine& ScriptEngine::Of(QSHFTContext engine, const char* operation) {
  if (engine == nullptr)
    RaiseError(kErrBadParameter, std::string(operation) + ": no script engine given");
  for (const auto& [context, live] : Engines())
    if (live->handle() == engine) return *live;
  RaiseError(kErrBadParameter, std::string(operation) + ": the script engine has been closed");
}

ScriptEngine& ScriptEngine::OfContext(JSContextRef context, const char* operation) {
  return Found(JSContextGetGlobalContext(context), operation);
}

ScriptEngine& ScriptEngine::OfObject(JSObjectRef object, const char* operation) {
  if (object == nullptr) RaiseError(kErrBadParameter, std::string(operation) + ": no object given");
  return Found(JSObjectGetGlobalContext(object), operation);
}

void ScriptEngine::SetPending(JSValueRef exception) {
  TakePending();
  pending_ = exception;
  JSValueProtect(context_, pending_);
}

JSValueRef ScriptEngine::TakePending() {
  // The engine scans the native stack, so the value stays alive while the
  // caller holds it there.
  const JSValueRef taken = pending_;
  if (taken != nullptr) JSValueUnprotect(context_, taken);
  pending_ = nullptr;
  return taken;
}

void ScriptEngine::ReportException(JSValueRef exception) {
  SetPending(exception);
  // A reporter may remove itself (or others) while it is told.
  for (const auto& [reporter, data] : decltype(reporters_)(reporters_)) {
    const StHostFrame frame;
    reporter(handle(), data);
  }
}

void ScriptEngine::AddReporter(QSHFTErrorReporter reporter, void* clientData) {
  if (reporter == nullptr) RaiseError(kErrBadParameter, "QSHFT.AddErrorReporter: no procedure");
  reporters_.emplace_back(reporter, clientData);
}

void ScriptEngine::RemoveReporter(QSHFTErrorReporter reporter, void* clientData) {
  const auto found = std::find(reporters_.begin(), reporters_.end(),
                               std::pair<QSHFTErrorReporter, void*>(reporter, clientData));
  if (found != reporters_.end()) reporters_.erase(found);
}

void ScriptEngine::KeepForeignException(std::exception_ptr exception) {
  if (!foreign_) foreign_ = std::move(exception);
}

void ScriptEngine::RethrowForeignException() {
  if (!foreign_) return;
  std::exception_ptr kept = std::move(foreign_);
  foreign_ = nullptr;
  std::rethrow_exception(kept);
}

void ScriptEngine::Leave(const char* operation) {
  if (requests_ == 0)
    RaiseError(kErrBadParameter, std::string(operation) + ": the engine has no open request");
  --requests_;
}

bool ScriptEngine::ShouldTerminate(JSContextRef, void* data) {
  static_cast<ScriptEngine*>(data)->timedOut_ = true;
  return true;
}

void ScriptEngine::SetTimeLimit(double seconds) {
  if (seconds < 0) RaiseError(kErrBadParameter, "QSHFT.SetExecutionTimeLimit: a negative limit");
  timeLimit_ = seconds;
  if (seconds > 0)
    JSContextGroupSetExecutionTimeLimit(group_, seconds, &ShouldTerminate, this);
  else
    JSContextGroupClearExecutionTimeLimit(group_);
}

QSHFTClass ScriptEngine::ClassNamed(const std::string& name) {
  auto& slot = classes_[name];
  if (!slot) slot = std::make_unique<QSHFTClassRec>(QSHFTClassRec{name});
  return slot.get();
}

bool Settle(ScriptEngine& engine, JSValueRef exception) {
  engine.RethrowForeignException();
  if (exception == nullptr) return true;
  if (engine.timedOut()) {
    exception =
        NewCodedError(engine, kErrGeneral,
                      "the script was stopped: it ran longer than " +
                          std::to_string(static_cast<long>(engine.timeLimit())) + " seconds");
  }
  engine.ReportException(exception);
  return false;
}

ScriptEngine& AppEngine() {
  std::unique_ptr<ScriptEngine>& slot = AppEngineSlot();
  if (!slot) slot = ScriptEngine::Create();
  return *slot;
}

void ShutDownAppEngine() { AppEngineSlot().reset(); }

}  // namespace verdant
