/*
 * Saves the tool defaults, turning a host error into false.
 */
#include "tool_defaults_steps.h"

#include "host_error.h"
#include "tool_defaults.h"

namespace vidadi {

bool SaveToolDefaultsStep() {
  return Guarded(false, [] {
    SaveToolDefaults();
    return true;
  });
}

}  // namespace vidadi
