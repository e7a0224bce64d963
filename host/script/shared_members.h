#pragma once
// The members every script of the application engine shares: the host's
// and the plug-ins' objects (app, console, Collab, Net, SOAP and the rest),
// the library's tables, the standard objects and their prototypes, and
// each document's Doc object.
//
// All documents share one engine, and what a trusted script (the console,
// a batch run, the program's own library) later calls must stay what the
// program put there. So, once the engine is set up, each such member
// becomes one that a document's own script (or a comments file's) cannot
// replace, delete or redefine: a write from one throws error 11, whoever
// else writes still may (a batch script that stands in for a method).
// Members added later, and the library's document hooks that a document
// may replace (HostDocMethods), are left as they are; nothing may be added
// to Object.prototype, which every object of every script inherits.

#include <JavaScriptCore/JavaScript.h>

namespace verdant {

class ScriptEngine;

/// Locks the members reachable from the global object now. Once per
/// engine, after its init hooks and library have run.
void LockSharedMembers(ScriptEngine& engine);

/// Locks the members a Doc object has when made (its Collab object's too),
/// but for the library's document hooks.
void LockDocMembers(ScriptEngine& engine, JSObjectRef docObject);

}  // namespace verdant
