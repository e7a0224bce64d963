#include "host/desktop/window_mode.h"

namespace verdant {

namespace {
WindowMode gMode = WindowMode::kStandalone;  // set before the plug-in loads
}  // namespace

void SetWindowMode(WindowMode mode) { gMode = mode; }
WindowMode CurrentWindowMode() { return gMode; }

}  // namespace verdant
