#include "host/script/script_engine.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "host/runtime/core/callbacks.h"
#include "host/runtime/core/host_errors.h"
#include "host/runtime/core/notification_center.h"
#include "host/script/client_calls.h"
#include "host/script/doc_objects.h"
#include "host/script/host_globals.h"
#include "host/script/host_library.h"
#include "host/script/host_objects.h"
#include "host/script/js_private_api.h"
#include "host/script/js_string.h"
#include "host/script/script_events.h"
#include "host/script/script_registrations.h"
#include "host/script/script_value.h"
#include "host/script/shared_members.h"

namespace verdant {

namespace {

// Left to the process's end on purpose: engines may still go after other
// statics have been destroyed.
std::map<JSGlobalContextRef, ScriptEngine*>& Engines() {
  static auto* engines = new std::map<JSGlobalContextRef, ScriptEngine*>;
  return *engines;
}

/// The application engine lives until the host quits, never past it into
/// the destruction of statics.
std::unique_ptr<ScriptEngine>& AppEngineSlot() {
  static auto* engine = new std::unique_ptr<ScriptEngine>;
  return *engine;
}

ScriptEngine& Found(JSGlobalContextRef context, const char* operation) {
  const auto found = Engines().find(context);
  if (found == Engines().end())
    RaiseError(kErrBadParameter, std::string(operation) + ": the script engine has been closed");
  return *found->second;
}

// The application engine goes when the host quits, after the plug-ins
// were told (so Doc exit hooks still find their code loaded).
void OnQuit(const VerdNotice*, void*) {
  const StHostFrame frame;
  AppEngineSlot().reset();
}

void ShutDownWhenQuitting() {
  static const bool watching = [] {
    RegisterNotification(VerdNotification::kAppWillQuit, nullptr,
                         WrapCallback(nullptr, ToVerdProc(&OnQuit)), nullptr, INT_MIN);
    return true;
  }();
  (void)watching;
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
  // Taken once: evaluating it for every class asked for cost a parse each time.
  const JsString toString("Object.prototype.toString");
  builtInToString_ = JSValueToObject(
      context_, JSEvaluateScript(context_, toString.get(), nullptr, nullptr, 1, nullptr), nullptr);
  JSValueProtect(context_, builtInToString_);
  Engines().emplace(context_, this);
}

std::unique_ptr<ScriptEngine> ScriptEngine::Create() {
  std::unique_ptr<ScriptEngine> engine(new ScriptEngine);
  InstallHostGlobals(*engine);
  RunEngineInitHooks(*engine);
  RunHostLibrary(*engine);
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
  JSValueUnprotect(context_, builtInToString_);
  if (memberLock_ != nullptr) JSValueUnprotect(context_, memberLock_);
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

bool ScriptEngine::AnyLive() { return !Engines().empty(); }

ScriptEngine& ScriptEngine::OfObject(JSObjectRef object, const char* operation) {
  if (object == nullptr) RaiseError(kErrBadParameter, std::string(operation) + ": no object given");
  return Found(JSObjectGetGlobalContext(object), operation);
}

void ScriptEngine::SetMemberLock(JSObjectRef lock) {
  if (memberLock_ != nullptr) JSValueUnprotect(context_, memberLock_);
  memberLock_ = lock;
  if (memberLock_ != nullptr) JSValueProtect(context_, memberLock_);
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
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%g", engine.timeLimit());
    exception = NewCodedError(
        engine, kErrGeneral,
        std::string("the script was stopped: it ran longer than ") + seconds + " seconds");
  }
  engine.ReportException(exception);
  return false;
}

ScriptEngine& AppEngine() {
  std::unique_ptr<ScriptEngine>& slot = AppEngineSlot();
  if (!slot) {
    ShutDownWhenQuitting();
    slot = ScriptEngine::Create();
    // Every document's scripts run here, beside the user's own.
    LockSharedMembers(*slot);
  }
  return *slot;
}

ScriptEngine* RunningAppEngine() { return AppEngineSlot().get(); }

void ShutDownAppEngine() { AppEngineSlot().reset(); }

}  // namespace verdant
