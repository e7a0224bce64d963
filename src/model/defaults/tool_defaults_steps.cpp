#include "model/defaults/tool_defaults_steps.h"

#include "core/host/host_error.h"
#include "core/warnings/warning_channel.h"
#include "model/defaults/tool_defaults.h"

namespace vidadi {

bool SaveToolDefaultsStep() {
  // A shutdown step: false is its failure; the host has no window to show it in, so the log says
  // why.
  return Guarded(false, WarnOnError("save the tool defaults", ""), [] {
    SaveToolDefaults();
    return true;
  });
}

}  // namespace vidadi
