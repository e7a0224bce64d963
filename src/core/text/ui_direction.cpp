#include "ui_direction.h"

#include "host_tables.h"

namespace vidadi {

bool IsRightToLeftUI() {
  static const bool rightToLeft =
      gHost.verdViewUI && gHost.verdViewUI->IsRightToLeft && gHost.verdViewUI->IsRightToLeft();
  return rightToLeft;
}

}  // namespace vidadi
