#pragma once
// app.selectTool(name): makes a tool of the front window active by the name
// its command has ("Hand", "Select", or a plug-in tool's type). An unknown
// name, or a run without a window, throws.

#include <JavaScriptCore/JavaScript.h>

namespace verdant {

class ScriptEngine;

void InstallAppTools(ScriptEngine& engine, JSObjectRef app);

}  // namespace verdant
