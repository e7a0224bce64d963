/*
 * Builds the JavaScript errors that host code gives to scripts, and turns an exception back into
 * text for people. Both richer makers start from NewErrorObject: one adds a code as private data,
 * the other a "number" property that scripts can read. Nothing here unwinds the C++ stack.
 * ThrowNumberedError only leaves the error pending on the engine, so a callback that uses it must
 * still return failure.
 */
#include "host/script/script_errors.h"

#include "host/script/host_objects.h"
#include "host/script/js_string.h"
#include "host/script/script_engine.h"

namespace verdant {

namespace {

// A getter that throws goes unnoticed, as no exception slot is passed; callers check the type of
// what comes back.
JSValueRef PropertyOf(JSContextRef context, JSObjectRef object, const char* name) {
  const JsString key(name);
  return JSObjectGetProperty(context, object, key.get(), nullptr);
}

}  // namespace

JSObjectRef NewErrorObject(ScriptEngine& engine, const std::string& message) {
  const JsString text(message);
  const JSValueRef arguments[] = {JSValueMakeString(engine.context(), text.get())};
  return JSObjectMakeError(engine.context(), 1, arguments, nullptr);
}

JSObjectRef NewCodedError(ScriptEngine& engine, std::int32_t code, const std::string& message) {
  const JSObjectRef error = NewErrorObject(engine, message);
  // The code is stored in the pointer itself, so a reader casts it back and must not dereference
  // it.
  SetPrivate(engine, error, kErrorCodeKey,
             reinterpret_cast<void*>(static_cast<std::intptr_t>(code)));
  return error;
}

void ThrowNumberedError(ScriptEngine& engine, const char* where, std::int32_t number,
                        const char* message) {
  // With where "doc.x", number 11 and no message the text is "doc.x: error 11".
  std::string text = where != nullptr && *where != '\0' ? std::string(where) + ": " : "";
  text += message != nullptr && *message != '\0' ? std::string(message)
                                                 : "error " + std::to_string(number);
  const JSObjectRef error = NewErrorObject(engine, text);
  const JsString key("number");
  JSObjectSetProperty(engine.context(), error, key.get(),
                      JSValueMakeNumber(engine.context(), number), kJSPropertyAttributeNone,
                      nullptr);
  engine.SetPending(error);
}

std::string DescribeException(ScriptEngine& engine, JSValueRef exception) {
  const JSContextRef context = engine.context();
  std::string where;
  if (JSValueIsObject(context, exception)) {
    const JSObjectRef object = JSValueToObject(context, exception, nullptr);
    const JSValueRef file = PropertyOf(context, object, "sourceURL");
    const JSValueRef line = PropertyOf(context, object, "line");
    if (file != nullptr && JSValueIsString(context, file))
      where = ToUtf8(context, file, nullptr) + ":";
    if (line != nullptr && JSValueIsNumber(context, line))
      where += std::to_string(static_cast<long>(JSValueToNumber(context, line, nullptr))) + ":";
  }
  JSValueRef failure = nullptr;
  // Converting an object can run its own toString, which may throw in turn; then fixed text stands
  // in.
  std::string text = ToUtf8(context, exception, &failure);
  if (failure != nullptr) text = "an exception that cannot be shown as text";
  return where.empty() ? text : where + " " + text;
}

}  // namespace verdant
