#pragma once
// The host's script library: the scripts in share/verdant/scripts, run in
// every engine as it starts. A library script puts the methods that every
// Doc object carries on the global object "HostDocMethods".

#include <JavaScriptCore/JavaScript.h>

namespace verdant {

class ScriptEngine;

/// Runs the library's scripts in name order. A script that fails is
/// reported on standard error and the others still run.
void RunHostLibrary(ScriptEngine& engine);

/// Copies the library's Doc methods onto a new Doc object.
void InstallHostDocMethods(ScriptEngine& engine, JSObjectRef docObject);

/// The names of the library's Doc methods, as an array of the engine (an
/// empty one without a library).
JSValueRef HostDocMethodNames(ScriptEngine& engine);

}  // namespace verdant
