/*
 * Makes menu items that stand for toolbars and tool buttons. Each item gets small callbacks that
 * ask the registry's objects for their state when called, so the item follows its toolbar or
 * button without being updated. A toolbar item carries the toolbar's address as client data; a
 * button item carries the button's name atom and looks the button up again on each call. The two
 * entry points run under GuardHostOp and return null when there is nothing to make an item for.
 */
#include "host/bars/menus/toolbar_menu_items.h"

#include <cstdint>
#include <string>

#include "host/bars/menus/menu_model.h"
#include "host/bars/toolbars/toolbar_registry.h"
#include "host/icons/host_icons.h"
#include "host/runtime/core/atom_table.h"
#include "host/runtime/core/callbacks.h"
#include "host/runtime/core/host_errors.h"

namespace verdant::toolbar_items {

namespace {

constexpr const char* kToolbarItemPrefix = "ShowToolbar:";
constexpr const char* kToolbarWord = " Toolbar";
// Keeps the two forms of one button apart by name: a button named "Draw" gives the items "Draw"
// and "Draw:Menu".
constexpr const char* kDropMenuSuffix = ":Menu";  // the drop-down item's name after the button's

MenuItemProc Proc(VerdProc proc, void* data) {
  return {.callback = WrapCallback(nullptr, proc), .clientData = data};
}

// A toolbar lives as long as the viewer: its item may hold it.
void ToggleToolbar(void* data) {
  auto* toolbar = static_cast<PluginToolbar*>(data);
  // Flips the state through the registry instead of writing the field, so the registry takes part
  // in the change.
  ToolbarRegistry::Instance().SetHidden(*toolbar, !toolbar->hidden);
}

bool IsToolbarShown(void* data) { return !static_cast<PluginToolbar*>(data)->hidden; }

/// "Comment Toolbar" for the toolbar titled "Comment".
std::string ItemTitle(const PluginToolbar& toolbar) {
  // A toolbar without a title is shown under its name.
  const std::string title = toolbar.title.empty() ? toolbar.name : toolbar.title;
  const std::string word = kToolbarWord;
  // The size test comes first, as the subtraction below it would wrap round for a shorter title.
  // "Comment Toolbar" has 15 characters and the word 8, so the comparison starts at 7 and the
  // title stays as it is. The word's leading space counts: "MyToolbar" becomes "MyToolbar
  // Toolbar".
  if (title.size() >= word.size() &&
      title.compare(title.size() - word.size(), word.size(), word) == 0)
    return title;
  return title + word;
}

// A button may be released while its item lives: the item finds it by
// name each time.
SXAtom NameOf(void* data) { return static_cast<SXAtom>(reinterpret_cast<std::uintptr_t>(data)); }

// Null once no button of that name is registered, so each caller below tests the result.
PluginToolButton* ButtonOf(void* data) {
  return ToolbarRegistry::Instance().FindButton(NameOf(data));
}

void RunButton(void* data) {
  const PluginToolButton* button = ButtonOf(data);
  // The state is tested again at the moment of running, since the button may have changed or gone
  // since the menu last asked. A button without an owner answers for itself alone.
  if (button != nullptr && button->IsVisible() && button->IsEnabled() &&
      (button->owner == nullptr || button->owner->IsEnabled()))
    button->Execute();
}

bool IsButtonEnabled(void* data) {
  const PluginToolButton* button = ButtonOf(data);
  // A disabled owner disables the item even when the button itself is enabled.
  return button != nullptr && button->IsEnabled() &&
         (button->owner == nullptr || button->owner->IsEnabled());
}

bool IsButtonMarked(void* data) {
  const PluginToolButton* button = ButtonOf(data);
  return button != nullptr && button->IsMarked();
}

bool IsButtonVisible(void* data) {
  const PluginToolButton* button = ButtonOf(data);
  // An item whose button has gone reports itself invisible rather than failing.
  return button != nullptr && button->IsVisible();
}

/// The button's picture when it is an icon, else the last icon it showed:
/// a picture of what a tool makes (a stamp) would stand in the menu as
/// large as itself.
VerdIcon MenuIconOf(const PluginToolButton& button) {
  if (button.icon != nullptr) {
    const QImage picture = IconImage(button.icon, kVerdIconNormal);
    // Equal sides mark an icon: 20 by 20 is used as it is, while 120 by 40 falls through to
    // SquareIcon.
    if (picture.width() == picture.height()) return button.icon;
  }
  return button.SquareIcon();
}

bool IsDropMenuEnabled(void* data) {
  const PluginToolButton* button = ButtonOf(data);
  // Leaves out the button's own IsEnabled, so the drop-down menu stays within reach while the
  // button's command is disabled.
  return button != nullptr && button->dropMenu != nullptr &&
         (button->owner == nullptr || button->owner->IsEnabled());
}

/// An item whose submenu is the menu that drops down from the button.
VerdMenuItem DropMenuItem(const PluginToolButton& button, SXAtom name) {
  // A button without a drop-down menu yields no item, which the caller sees as null.
  if (button.dropMenu == nullptr) return nullptr;
  HostMenu& menu = HostMenu::FromHandle(button.dropMenu, "making a tool button's menu item");
  const char* text = AtomText(name);
  HostMenuItem* item = HostMenuItem::New(
      {.title = menu.title(), .name = std::string(text != nullptr ? text : "") + kDropMenuSuffix},
      &menu, nullptr);
  // The atom itself travels in the pointer value, not an address; NameOf turns it back. Do not
  // dereference or free it.
  void* data = reinterpret_cast<void*>(static_cast<std::uintptr_t>(name));
  item->enable = Proc(ToVerdProc(&IsDropMenuEnabled), data);
  item->visible = Proc(ToVerdProc(&IsButtonVisible), data);
  return item->handle();
}

}  // namespace

VerdMenuItem ToolbarMenuItem(VerdToolbar handle) {
  return GuardHostOp("VerdViewUserInterface.ToolbarMenuItem", [&]() -> VerdMenuItem {
    ToolbarRegistry& registry = ToolbarRegistry::Instance();
    PluginToolbar& toolbar = registry.ToolbarOf(handle, "making a toolbar's menu item");
    // A toolbar that does not stand alone gets no item of its own; the caller receives null.
    if (!registry.StandsAlone(&toolbar)) return nullptr;
    HostMenuItem* item = HostMenuItem::New(
        {.title = ItemTitle(toolbar), .name = kToolbarItemPrefix + toolbar.name}, nullptr, nullptr);
    // Command and mark share the toolbar's address, so the tick shows the same flag that the
    // command flips.
    item->execute = Proc(ToVerdProc(&ToggleToolbar), &toolbar);
    item->marked = Proc(ToVerdProc(&IsToolbarShown), &toolbar);
    return item->handle();
  });
}

VerdMenuItem ToolButtonMenuItem(SXAtom name, std::int32_t form) {
  return GuardHostOp("VerdViewUserInterface.ToolButtonMenuItem", [&]() -> VerdMenuItem {
    // The form is checked before the button is looked up, so a wrong form raises even for an
    // unknown name, which alone would answer null.
    if (form != kVerdToolButtonItemCommand && form != kVerdToolButtonItemMenu)
      RaiseError(kErrBadParameter, "ToolButtonMenuItem: no item form " + std::to_string(form));
    const PluginToolButton* button = ToolbarRegistry::Instance().FindButton(name);
    if (button == nullptr) return nullptr;
    if (form == kVerdToolButtonItemMenu) return DropMenuItem(*button, name);
    const char* text = AtomText(name);
    // The title and icon are taken once, here; the four callbacks below are what keep following
    // the button.
    HostMenuItem* item = HostMenuItem::New(
        {.title = button->text(), .name = text != nullptr ? text : "", .icon = MenuIconOf(*button)},
        nullptr, nullptr);
    void* data = reinterpret_cast<void*>(static_cast<std::uintptr_t>(name));
    item->execute = Proc(ToVerdProc(&RunButton), data);
    item->enable = Proc(ToVerdProc(&IsButtonEnabled), data);
    item->marked = Proc(ToVerdProc(&IsButtonMarked), data);
    item->visible = Proc(ToVerdProc(&IsButtonVisible), data);
    return item->handle();
  });
}

}  // namespace verdant::toolbar_items
