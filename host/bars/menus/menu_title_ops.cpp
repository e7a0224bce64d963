/*
 * Finds menu items by name or position, retitles them, and runs one from a URL. Handles are
 * resolved to model objects first, and a missing item is an ordinary answer (null, -1 or false),
 * while a missing text raises an error.
 */
#include "host/bars/menus/menu_title_ops.h"

#include <string>
#include <string_view>

#include "host/bars/menus/host_menubar.h"
#include "host/bars/menus/menu_model.h"
#include "host/runtime/core/host_errors.h"

namespace verdant::menu_title_ops {

bool HandleAppURL(const char* url) {
  return GuardHostOp("VerdViewUserInterface.HandleAppURL", [&] {
    constexpr std::string_view kScheme = "verdant:";
    // Null becomes an empty view, which fails the scheme test below and so gets the same error as
    // a wrong URL.
    const std::string_view text = url != nullptr ? url : "";
    if (!text.starts_with(kScheme))
      RaiseError(kErrBadParameter, "VerdViewUserInterface.HandleAppURL: \"" + std::string(text) +
                                       "\" is no verdant: URL");
    // What follows the scheme is the item's name as it stands: "verdant:Open" looks for "Open",
    // with no unescaping.
    const HostMenuItem* item =
        HostMenubar::Instance().FindItem(std::string(text.substr(kScheme.size())));
    return item != nullptr && item->Run();
  });
}

VerdMenuItem AcquireMenuItemByName(VerdMenu menu, const char* name) {
  const HostMenu& found = HostMenu::FromHandle(menu, "finding a menu item by name");
  if (name == nullptr) RaiseError(kErrBadParameter, "finding a menu item by name: no name given");
  for (HostMenuItem* item : found.items()) {
    // The first item of that name wins when several share it.
    if (item->name() != name) continue;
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
  if (found.menu() == nullptr) return -1;
  const auto& items = found.menu()->items();
  for (std::size_t index = 0; index < items.size(); ++index)
    if (items[index] == &found) return static_cast<std::int32_t>(index);
  return -1;
}

}  // namespace verdant::menu_title_ops
