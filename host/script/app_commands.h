#pragma once
// app.runCommand(name): runs a menu item, a button or a registered command
// of the viewer by name, as choosing it would.

#include <JavaScriptCore/JavaScript.h>

namespace verdant {

class ScriptEngine;

/// Adds runCommand to the script's `app` object.
void InstallAppCommands(ScriptEngine& engine, JSObjectRef app);

}  // namespace verdant
