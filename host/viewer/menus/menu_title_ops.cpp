/*
 * Finds, retitles and locates menu items for callers that hold only handles. Each operation first
 * turns its handle into the host object, passing along a phrase that says what was being done, and
 * a null name or title raises kErrBadParameter.
 */
#include "menu_title_ops.h"

#include <string>

#include "host_errors.h"
#include "menu_model.h"

namespace verdant::menu_title_ops {

VerdMenuItem AcquireMenuItemByName(VerdMenu menu, const char* name) {
  const HostMenu& found = HostMenu::FromHandle(menu, "finding a menu item by name");
  if (name == nullptr) RaiseError(kErrBadParameter, "finding a menu item by name: no name given");
  for (HostMenuItem* item : found.items()) {
    if (item->name() != name) continue;
    // The caller receives a reference of its own. When names repeat, the first item in menu order
    // wins; without a match nothing is retained.
    item->Retain();
    return item->handle();
  }
  return nullptr;
}

void SetMenuItemTitle(VerdMenuItem item, const char* title) {
  HostMenuItem& found = HostMenuItem::FromHandle(item, "retitling a menu item");
  if (title == nullptr)
    RaiseError(kErrBadParameter,
               "retitling the menu item \"" + found.name() + "\": no title given");
  found.SetTitle(title);
}

std::int32_t MenuItemIndex(VerdMenuItem item) {
  const HostMenuItem& found = HostMenuItem::FromHandle(item, "asking where a menu item is");
  // An item that is in no menu has no position. Otherwise positions count from 0, so the third
  // item gives 2.
  if (found.menu() == nullptr) return -1;
  const auto& items = found.menu()->items();
  for (std::size_t index = 0; index < items.size(); ++index)
    if (items[index] == &found) return static_cast<std::int32_t>(index);
  return -1;
}

}  // namespace verdant::menu_title_ops
