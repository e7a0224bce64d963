#pragma once
// Script errors: error objects that carry a host error code, the errors
// that host code throws at scripts, and how an exception reads for people.

#include <JavaScriptCore/JavaScript.h>

#include <cstdint>
#include <string>

namespace verdant {

class ScriptEngine;

/// The private data under which an error object carries its host code.
inline constexpr const char* kErrorCodeKey = "SXRaiseERRORCODE";

/// An Error object with the message.
JSObjectRef NewErrorObject(ScriptEngine& engine, const std::string& message);
/// An Error object that carries a host error code for plug-ins to find.
JSObjectRef NewCodedError(ScriptEngine& engine, std::int32_t code, const std::string& message);
/// Makes an error with a script error number the engine's pending exception.
void ThrowNumberedError(ScriptEngine& engine, const char* where, std::int32_t number,
                        const char* message);

/// "file:line: message" for an exception, as far as it tells them.
std::string DescribeException(ScriptEngine& engine, JSValueRef exception);

}  // namespace verdant
