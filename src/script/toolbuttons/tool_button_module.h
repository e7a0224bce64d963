#pragma once
// The script methods app.addToolButton and app.removeToolButton, added to
// every "App" object by the module CJSToolButtonModule.

namespace vidadi {

/// Start-up and shutdown steps: make and delete the one module.
bool CreateJSToolButtonModule();
bool DestroyJSToolButtonModule();

}  // namespace vidadi
