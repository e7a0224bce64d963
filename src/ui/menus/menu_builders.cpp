#include "ui/menus/menu_builders.h"

#include <string>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/c_text.h"
#include "core/text/string_resources.h"
#include "ui/menus/menu_holds.h"

namespace vidadi {

namespace {

// Titles are read into a buffer of this size, always terminated.
constexpr std::size_t kTitleSize = 258;
constexpr const char* kSeparatorName = "Vidadi:Separator";
constexpr const char* kSeparatorTitle = "-";

VerdCallback Wrap(VerdProc proc) {
  return proc == nullptr ? nullptr : gHost.core->WrapCallback(gHost.extension, proc);
}

template <typename Fn>
VerdCallback Wrap(Fn* fn) {
  return fn == nullptr ? nullptr : Wrap(ToVerdProc(fn));
}

/// Makes, equips and adds an item, then gives back the reference.
void AddItem(VerdMenu menu, const char* name, const char* title, const MenuItemProcs& procs,
             bool withVisible, VerdMenu submenu, MenuShortcut shortcut, VerdIcon icon,
             std::int32_t position, void* clientData) {
  const VerdViewTable& view = *gHost.verdView.table;
  const StMenuItemHold hold(view.NewMenuItem(title, name, submenu, false, shortcut.key,
                                             shortcut.modifiers, icon, gHost.extension));
  VerdMenuItem item = hold.get();
  if (procs.execute != nullptr) view.SetMenuItemExecuteProc(item, Wrap(procs.execute), clientData);
  if (procs.enable != nullptr) view.SetMenuItemEnableProc(item, Wrap(procs.enable), clientData);
  if (procs.marked != nullptr) view.SetMenuItemMarkedProc(item, Wrap(procs.marked), clientData);
  if (withVisible && procs.visible != nullptr)
    view.SetMenuItemVisibleProc(item, Wrap(procs.visible), clientData);
  view.AddMenuItem(menu, item, position);
}

std::string TitleOf(std::int32_t title) {
  char buffer[kTitleSize] = {};
  if (title >= 0) CopyLocalizedString(static_cast<StringId>(title), buffer, sizeof buffer);
  return buffer;
}

}  // namespace

void AddMenuItemTitled(VerdMenu menu, const char* name, const char* title,
                       const MenuItemProcs& procs, VerdMenu submenu, std::int32_t position,
                       void* clientData, VerdIcon icon) {
  AddItem(menu, name, title, procs, false, submenu, {}, icon, position, clientData);
}

void AddMenuItem(VerdMenu menu, const char* name, std::int32_t title, const MenuItemProcs& procs,
                 VerdMenu submenu, std::int32_t position, void* clientData) {
  AddItem(menu, name, TitleOf(title).c_str(), procs, false, submenu, {}, nullptr, position,
          clientData);
}

void AddMenuItemWithVisibleProc(VerdMenu menu, const char* name, std::int32_t title,
                                const MenuItemProcs& procs, VerdMenu submenu, std::int32_t position,
                                void* clientData) {
  AddItem(menu, name, TitleOf(title).c_str(), procs, true, submenu, {}, nullptr, position,
          clientData);
}

void AddMenuItemWithShortcut(VerdMenu menu, const char* name, std::int32_t title,
                             const MenuItemProcs& procs, VerdMenu submenu, MenuShortcut shortcut,
                             VerdIcon icon, std::int32_t position, void* clientData) {
  AddItem(menu, name, TitleOf(title).c_str(), procs, false, submenu, shortcut, icon, position,
          clientData);
}

void AddMenuSeparator(VerdMenu menu, std::int32_t position) {
  AddItem(menu, kSeparatorName, kSeparatorTitle, {}, false, nullptr, {}, nullptr, position,
          nullptr);
}

void MakeCommandName(VerdMenu menu, char* name, std::size_t capacity) {
  if (menu == nullptr || name == nullptr || *name == '\0' || capacity == 0)
    RaiseHostError(kErrBadParameter, "a menu command needs a menu and a name");
  const std::string joined =
      std::string(gHost.core->AtomText(gHost.verdView->MenuName(menu))) + ":" + name;
  CopyTextToBuffer(name, joined.c_str(), capacity);
}

void RemoveAllMenuItems(VerdMenu menu) {
  const VerdViewTable& view = *gHost.verdView.table;
  while (view.MenuItemCount(menu) > 0) {
    const StMenuItemHold item(view.AcquireMenuItemByIndex(menu, 0));
    if (const StMenuHold submenu(view.AcquireSubmenu(item.get())); submenu.get() != nullptr)
      RemoveAllMenuItems(submenu.get());
    view.RemoveMenuItem(item.get());
  }
}

std::int32_t CopyMenuItems(VerdMenu destination, VerdMenu source, std::int32_t position) {
  const VerdViewTable& view = *gHost.verdView.table;
  const std::int32_t count = view.MenuItemCount(source);
  for (std::int32_t i = 0; i < count; ++i) {
    const StMenuItemHold item(view.AcquireMenuItemByIndex(source, i));
    const StMenuItemHold copy(view.CopyMenuItem(item.get()));
    view.AddMenuItem(destination, copy.get(), position);
    if (position != kVerdMenuEnd) ++position;
  }
  return count;
}

void RebuildMenu(VerdMenu destination, VerdMenu source) {
  RemoveAllMenuItems(destination);
  CopyMenuItems(destination, source, kVerdMenuEnd);
}

}  // namespace vidadi
