#pragma once
// The script methods app.execDialog (a dialog that a script describes, run
// modally, or a new page for a running one) and app.measureDialog (its
// size), added to every "App" object by the module CJSZDMModule.

namespace vidadi {

/// Start-up and shutdown steps: make and delete the one module.
bool CreateJSZDMModule();
bool DestroyJSZDMModule();

}  // namespace vidadi
