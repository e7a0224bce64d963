#pragma once
// The script engine's hooks: what the plug-in registers in each engine as it
// starts, what it adds to each document's script object, and what it takes
// back when that object goes.

namespace vidadi {

/// Registers the engine init hook: the constructor class "Report".
void RegisterEngineInitHook();
/// Registers the init and exit hooks for objects of class "Doc".
void RegisterDocObjectHooks();

}  // namespace vidadi
