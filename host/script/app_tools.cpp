/*
 * Gives the script's `app` object a method that takes exactly one string and hands it to
 * ChooseTool as UTF-8.
 */
#include "host/script/app_tools.h"

#include <string>

#include "host/bars/toolbars/tool_choice.h"
#include "host/script/host_objects.h"
#include "host/script/js_string.h"
#include "host/script/object_handles.h"
#include "host/script/script_engine.h"
#include "host/script/script_errors.h"

namespace verdant {

namespace {

bool SelectToolMethod(QSHFTContext handle, QSHFTObject, QSHFTObject args, QSHFTValue, void*) {
  ScriptEngine& engine = ScriptEngine::Of(handle, "app.selectTool");
  const auto list = ObjectOf(args);
  const JsString lengthKey("length");
  const double count = JSValueToNumber(
      engine.context(), JSObjectGetProperty(engine.context(), list, lengthKey.get(), nullptr),
      nullptr);
  const JSValueRef name = JSObjectGetPropertyAtIndex(engine.context(), list, 0, nullptr);
  // Both tests are needed: the count refuses extra arguments, the type test refuses a single value
  // that is not a string, with no conversion.
  if (count != 1 || !JSValueIsString(engine.context(), name)) {
    ThrowNumberedError(engine, "app.selectTool", kQSHFTErrWrongArgument,
                       "expects one argument, the name of a tool");
    return false;
  }
  // Nothing is caught here, so a raised error leaves the method as a C++ exception and true is
  // answered only after ChooseTool has returned.
  ChooseTool(ToUtf8(engine.context(), name, nullptr));  // raises for an unknown name
  return true;
}

}  // namespace

void InstallAppTools(ScriptEngine& engine, JSObjectRef app) {
  DefineMethod(engine, app, "selectTool", &SelectToolMethod, nullptr);
}

}  // namespace verdant
