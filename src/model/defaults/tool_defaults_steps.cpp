#include "model/defaults/tool_defaults_steps.h"

#include "core/host/host_error.h"
#include "model/defaults/tool_defaults.h"

namespace vidadi {

bool SaveToolDefaultsStep() {
  // A shutdown step: false is its failure, and the host has no window to show it in.
  return Guarded(false, [] {
    SaveToolDefaults();
    return true;
  });
}

}  // namespace vidadi
