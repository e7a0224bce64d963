#include "ui/menus/menu_item_ref.h"

#include "core/host/host_tables.h"

namespace vidadi {

MenuItemRef::~MenuItemRef() {
  if (item_ != nullptr) gHost.verdView->ReleaseMenuItem(item_);
}

VerdMenuItem MenuItemRef::Get() {
  if (item_ != nullptr) return item_;
  const std::int32_t index =
      index_ == kVerdMenuEnd ? gHost.verdView->MenuItemCount(menu_) - 1 : index_;
  item_ = gHost.verdView->AcquireMenuItemByIndex(menu_, index);
  return item_;
}

}  // namespace vidadi
