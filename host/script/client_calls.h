#pragma once
// The boundary where the engine calls host and plug-in procedures. No C++
// exception may cross the engine's frames: a host error becomes a script
// exception that carries its code, and anything else is kept by the engine
// and thrown again once the engine has returned to the host.

#include <JavaScriptCore/JavaScript.h>

#include <exception>

#include "host/runtime/core/host_errors.h"
#include "host/script/script_engine.h"
#include "host/script/script_errors.h"

namespace verdant {

enum class ClientOutcome { kDone, kDeclined, kFailed };

/// Runs body (answering bool) in a host frame. False with no script error
/// thrown is kDeclined; a thrown error goes to *exception as kFailed.
template <typename Body>
ClientOutcome CallClient(ScriptEngine& engine, JSValueRef* exception, Body&& body) {
  engine.TakePending();  // the reporters were told of an older one already
  try {
    const StHostFrame frame;
    if (body()) return ClientOutcome::kDone;
  } catch (const HostError& error) {
    *exception = NewCodedError(engine, error.code(), error.detail());
    return ClientOutcome::kFailed;
  } catch (...) {
    engine.KeepForeignException(std::current_exception());
    *exception = NewCodedError(engine, kErrGeneral, "a host procedure failed");
    return ClientOutcome::kFailed;
  }
  if (JSValueRef thrown = engine.TakePending()) {
    *exception = thrown;
    return ClientOutcome::kFailed;
  }
  return ClientOutcome::kDeclined;
}

/// After an engine call: a kept foreign exception is thrown again; a script
/// exception is reported and the call answers false.
bool Settle(ScriptEngine& engine, JSValueRef exception);

}  // namespace verdant
