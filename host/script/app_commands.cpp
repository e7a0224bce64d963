/*
 * Gives the script's `app` object one method that runs a command by name and one that opens a
 * link. Each reads its argument from the call's argument list, refuses a value that is not a
 * string, and passes the UTF-8 text to the host. A method answers true on success and false once
 * it has set a script error.
 */
#include "host/script/app_commands.h"

#include <string>

#include "host/bars/menus/host_commands.h"
#include "host/runtime/core/host_errors.h"
#include "host/script/host_objects.h"
#include "host/script/js_string.h"
#include "host/script/object_handles.h"
#include "host/script/script_engine.h"
#include "host/script/script_errors.h"
#include "host/script/script_value.h"

namespace verdant {

namespace {

constexpr const char* kWhere = "app.runCommand";

// Answers false so that a caller can set the error and leave in one statement. CallClient tells a
// failure from a plain decline by the pending error.
bool Refuse(ScriptEngine& engine, std::int32_t code, const std::string& why) {
  engine.SetPending(NewCodedError(engine, code, std::string(kWhere) + ": " + why));
  return false;
}

bool RunCommandMethod(QSHFTContext handle, QSHFTObject, QSHFTObject args, QSHFTValue, void*) {
  ScriptEngine& engine = ScriptEngine::Of(handle, kWhere);
  const auto list = ObjectOf(args);
  const JsString lengthKey("length");
  const double count = JSValueToNumber(
      engine.context(), JSObjectGetProperty(engine.context(), list, lengthKey.get(), nullptr),
      nullptr);
  const JSValueRef given = JSObjectGetPropertyAtIndex(engine.context(), list, 0, nullptr);
  // Reading index 0 of an empty list gives undefined, which is no string. A length that is not a
  // number becomes NaN, which also differs from 1.
  if (count != 1 || !JSValueIsString(engine.context(), given)) {
    ThrowNumberedError(engine, kWhere, kQSHFTErrWrongArgument,
                       "expects one argument, the name of a command");
    return false;
  }
  const std::string name = ToUtf8(engine.context(), given, nullptr);
  switch (RunNamedCommand(name)) {
    case CommandOutcome::kRan:
      return true;
    case CommandOutcome::kDisabled:
      return Refuse(engine, kErrGeneral, "the command \"" + name + "\" is disabled now");
    case CommandOutcome::kUnknown:
      break;
  }
  // Reached for kUnknown, the one outcome that leaves the switch by break.
  return Refuse(engine, kErrBadParameter, "there is no command \"" + name + "\"");
}

/// app.openLink(link): opens a "verdant:" link as clicking it would.
bool OpenLinkMethod(QSHFTContext handle, QSHFTObject, QSHFTObject args, QSHFTValue, void*) {
  constexpr const char* kLinkWhere = "app.openLink";
  ScriptEngine& engine = ScriptEngine::Of(handle, kLinkWhere);
  const auto list = ObjectOf(args);
  const JSValueRef given = JSObjectGetPropertyAtIndex(engine.context(), list, 0, nullptr);
  if (!JSValueIsString(engine.context(), given)) {
    ThrowNumberedError(engine, kLinkWhere, kQSHFTErrWrongArgument,
                       "expects one argument, a \"verdant:\" link");
    return false;
  }
  const std::string link = ToUtf8(engine.context(), given, nullptr);
  // Caught here to put the method's name before the reason, and to fall back on what() when the
  // error has no detail. Exceptions of other types pass through.
  try {
    OpenLink(link);
  } catch (const HostError& error) {
    engine.SetPending(NewCodedError(
        engine, error.code(),
        std::string(kLinkWhere) + ": " + (error.detail().empty() ? error.what() : error.detail())));
    return false;
  }
  return true;
}

}  // namespace

void InstallAppCommands(ScriptEngine& engine, JSObjectRef app) {
  DefineMethod(engine, app, "runCommand", &RunCommandMethod, nullptr);
  DefineMethod(engine, app, "openLink", &OpenLinkMethod, nullptr);
}

}  // namespace verdant
