#pragma once
// Small helpers that the QSHFT operations share.

#include <JavaScriptCore/JavaScript.h>

#include "host/runtime/core/host_errors.h"
#include "host/script/object_handles.h"
#include "host/script/script_engine.h"
#include "host/script/script_value.h"

namespace verdant {

/// Runs an operation's body as a host operation named `operation`.
template <typename Body>
decltype(auto) QshftOp(const char* operation, Body&& body) {
  return GuardHostOp(operation, std::forward<Body>(body));
}

}  // namespace verdant
