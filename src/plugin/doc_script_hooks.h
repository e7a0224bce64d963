#pragma once
// The script engine's hooks for "Doc" objects: what the plug-in adds to
// each document's script object, and takes back when it goes.

namespace vidadi {

/// Registers the init and exit hooks for objects of class "Doc".
void RegisterDocObjectHooks();

}  // namespace vidadi
