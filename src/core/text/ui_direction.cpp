/*
 * Keeps the answer of the first call, so gHost must be filled before it.
 */
#include "core/text/ui_direction.h"

#include "core/host/host_tables.h"

namespace vidadi {

bool IsRightToLeftUI() {
  static const bool rightToLeft =
      gHost.verdViewUI && gHost.verdViewUI->IsRightToLeft && gHost.verdViewUI->IsRightToLeft();
  return rightToLeft;
}

}  // namespace vidadi
