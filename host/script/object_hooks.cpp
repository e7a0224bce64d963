#include "host/script/object_hooks.h"

#include "host/runtime/core/host_errors.h"
#include "host/script/object_handles.h"
#include "host/script/script_engine.h"
#include "host/script/script_registrations.h"

namespace verdant {

namespace {

void Run(const std::vector<ScriptObjectHook>& hooks, ScriptEngine& engine, JSObjectRef object) {
  for (const ScriptObjectHook& hook : hooks) {
    const StHostFrame frame;
    hook.hook(engine.handle(), HandleOf(object), hook.clientData);
  }
}

}  // namespace

void RunObjectInitHooks(ScriptEngine& engine, std::string_view className, JSObjectRef object) {
  Run(ScriptRegistrations::Instance().ObjectInitHooks(className), engine, object);
}

void RunObjectExitHooks(ScriptEngine& engine, std::string_view className, JSObjectRef object) {
  Run(ScriptRegistrations::Instance().ObjectExitHooks(className), engine, object);
}

}  // namespace verdant
