/*
 * Keeps the ordered list of top-level menus that the whole process shares. The viewer's menus are
 * made with the bar and Remove leaves them in place, while other menus are inserted among them.
 * The bar holds one reference on each listed menu. Listeners are told once the list has changed,
 * so one that reads it sees the new order.
 */
#include "host/bars/menus/host_menubar.h"

#include <algorithm>

#include "host/runtime/core/host_errors.h"

namespace verdant {

HostMenubar::HostMenubar() {
  // New hands over its first reference, which the bar keeps without another Retain. The null
  // extension is one of the marks IsViewerMenu checks.
  for (const std::string& name : ViewerMenuNames())
    menus_.push_back(HostMenu::New(name, name, nullptr));
}

HostMenubar& HostMenubar::Instance() {
  // Lives until the process ends, as the plug-ins' references into it may.
  static auto* menubar = new HostMenubar;
  return *menubar;
}

HostMenubar& HostMenubar::FromHandle(VerdMenubar handle, const char* what) {
  if (handle != Instance().handle())
    RaiseError(kErrBadParameter, std::string(what) + ": that is not the menu bar");
  return Instance();
}

const std::vector<std::string>& HostMenubar::ViewerMenuNames() {
  static const std::vector<std::string> names{"File", "Edit", "View", "Document"};
  return names;
}

bool HostMenubar::IsViewerMenu(const HostMenu& menu) const {
  const auto& names = ViewerMenuNames();
  const auto at = std::find(menus_.begin(), menus_.end(), &menu);
  // The name alone does not decide: a menu called "File" that belongs to an extension can still be
  // removed.
  return at != menus_.end() && menu.extension() == nullptr &&
         std::find(names.begin(), names.end(), menu.name()) != names.end();
}

HostMenu* HostMenubar::Find(const std::string& name) const {
  const auto found = std::find_if(menus_.begin(), menus_.end(),
                                  [&](const HostMenu* menu) { return menu->name() == name; });
  return found == menus_.end() ? nullptr : *found;
}

int HostMenubar::IndexOf(const HostMenu& menu) const {
  const auto found = std::find(menus_.begin(), menus_.end(), &menu);
  return found == menus_.end() ? -1 : static_cast<int>(found - menus_.begin());
}

void HostMenubar::Add(HostMenu& menu, int index) {
  if (IndexOf(menu) >= 0)
    RaiseError(kErrBadParameter,
               "adding the menu \"" + menu.name() + "\" to the menu bar: it is there already");
  const int count = static_cast<int>(menus_.size());
  // With four menus, index 1 inserts before the second, while -1 or 9 appends.
  const int at = index < 0 || index > count ? count : index;
  menus_.insert(menus_.begin() + at, &menu);
  menu.Retain();
  NoteMenusChanged();
}

void HostMenubar::Remove(HostMenu& menu) {
  if (IsViewerMenu(menu)) return;
  const auto found = std::find(menus_.begin(), menus_.end(), &menu);
  if (found == menus_.end()) return;
  menus_.erase(found);
  NoteMenusChanged();
  // Released last, since this may delete the menu, and listeners should run while it still exists.
  menu.Release();
}

HostMenuItem* HostMenubar::FindItem(const std::string& name) const {
  for (const HostMenu* menu : menus_)
    if (HostMenuItem* found = menu->FindItem(name)) return found;
  return nullptr;
}

}  // namespace verdant
