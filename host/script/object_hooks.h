#pragma once
// Running the object hooks that plug-ins registered for a class.

#include <JavaScriptCore/JavaScript.h>

#include <string_view>

namespace verdant {

class ScriptEngine;

void RunObjectInitHooks(ScriptEngine& engine, std::string_view className, JSObjectRef object);
void RunObjectExitHooks(ScriptEngine& engine, std::string_view className, JSObjectRef object);

}  // namespace verdant
