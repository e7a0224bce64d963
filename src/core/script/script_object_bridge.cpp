/*
 * Keeps one shared pointer to a table of functions owned by the installer, and raises an error
 * while it is null.
 */
#include "core/script/script_object_bridge.h"

#include "core/host/host_error.h"

namespace vidadi {

namespace {
const ScriptObjectBridge* gBridge = nullptr;
}

void SetScriptObjectBridge(const ScriptObjectBridge* bridge) { gBridge = bridge; }

const ScriptObjectBridge& ScriptObjects() {
  if (gBridge == nullptr) RaiseHostError(kErrGeneral, "no script object bridge is installed");
  return *gBridge;
}

}  // namespace vidadi
