/*
 * Puts the handle-based menu calls onto the HostMenu, HostMenuItem and HostMenubar objects behind
 * the handles. A call resolves its handle through FromHandle with a phrase naming the attempt,
 * checks what it was given, and leaves the work to the model object. The Acquire functions retain
 * what they return, so the caller holds a reference to give back through ReleaseMenu or
 * ReleaseMenuItem. No state is kept here; callbacks and titles live in the model objects.
 */
#include "host/bars/menus/menu_ops.h"

#include <string>

#include "host/bars/menus/host_commands.h"
#include "host/bars/menus/host_menubar.h"
#include "host/bars/menus/popup_menu.h"
#include "host/runtime/core/atom_table.h"
#include "host/runtime/core/callbacks.h"
#include "host/runtime/core/host_errors.h"

namespace verdant::menu_ops {

namespace {

// Turns a null text into a kErrBadParameter error, because building a std::string from a null
// pointer is undefined. The last line relies on RaiseError not returning.
std::string TextOr(const char* text, const char* what) {
  if (text == nullptr) RaiseError(kErrBadParameter, std::string(what) + ": no text given");
  return text;
}

}  // namespace

VerdMenu NewMenu(const char* title, const char* name, VerdExtension extension) {
  return HostMenu::New(TextOr(title, "making a menu"), TextOr(name, "making a menu"), extension)
      ->handle();
}

void ReleaseMenu(VerdMenu menu) {
  // A null handle is let through as nothing to do; another handle is resolved first, under its own
  // error phrase.
  if (menu != nullptr) HostMenu::FromHandle(menu, "releasing a menu").Release();
}

SXAtom MenuName(VerdMenu menu) {
  // Answering an atom spares the caller a pointer into the menu's own string.
  return InternAtom(HostMenu::FromHandle(menu, "asking a menu's name").name().c_str());
}

std::int32_t MenuItemCount(VerdMenu menu) {
  return static_cast<std::int32_t>(HostMenu::FromHandle(menu, "counting items").items().size());
}

VerdMenuItem AcquireMenuItemByIndex(VerdMenu menu, std::int32_t index) {
  const HostMenu& found = HostMenu::FromHandle(menu, "taking a menu item");
  // The size is cast to a signed type so that both tests are signed comparisons. In a menu of 3
  // items, 0 to 2 pass, while -1 and 3 raise an error that gives the index, the menu's name and
  // its count.
  if (index < 0 || index >= static_cast<std::int32_t>(found.items().size()))
    RaiseError(kErrBadParameter, "taking item " + std::to_string(index) + " of the menu \"" +
                                     found.name() + "\": it has " +
                                     std::to_string(found.items().size()));
  HostMenuItem* item = found.items()[static_cast<std::size_t>(index)];
  // Retained before the handle goes out, so the caller's item does not depend on the menu's own
  // hold on it.
  item->Retain();
  return item->handle();
}

void AddMenuItem(VerdMenu menu, VerdMenuItem item, std::int32_t position) {
  // The position is handed on unchecked; Insert decides what it means.
  HostMenu::FromHandle(menu, "adding a menu item")
      .Insert(HostMenuItem::FromHandle(item, "adding a menu item"), position);
}

VerdMenuItem NewMenuItem(const char* title, const char* name, VerdMenu submenu, bool longMenusOnly,
                         char shortcut, std::int16_t modifiers, VerdIcon icon,
                         VerdExtension extension) {
  // A null submenu makes a plain item. A given one is resolved before New runs, so an error here
  // leaves no half-made item behind.
  HostMenu* sub = submenu == nullptr ? nullptr : &HostMenu::FromHandle(submenu, "making an item");
  // Designated initialisers must follow the order in which Look declares its fields; keep to it
  // when adding one.
  HostMenuItem::Look look{.title = TextOr(title, "making a menu item"),
                          .name = TextOr(name, "making a menu item"),
                          .shortcut = shortcut,
                          .modifiers = modifiers,
                          .icon = icon,
                          .longMenusOnly = longMenusOnly};
  return HostMenuItem::New(std::move(look), sub, extension)->handle();
}

void ReleaseMenuItem(VerdMenuItem item) {
  if (item != nullptr) HostMenuItem::FromHandle(item, "releasing a menu item").Release();
}

void RemoveMenuItem(VerdMenuItem item) {
  HostMenuItem& found = HostMenuItem::FromHandle(item, "removing a menu item");
  // An item that stands in no menu is left as it is, without an error. Otherwise the menu that
  // holds it does the removing.
  if (HostMenu* menu = found.menu()) menu->Remove(found);
}

void SetMenuItemExecuteProc(VerdMenuItem item, VerdCallback execute, void* clientData) {
  HostMenuItem& found = HostMenuItem::FromHandle(item, "setting an item's command");
  // Callback and client data are replaced as one pair. CheckedCallback runs before the assignment,
  // so if it raises, the item keeps its former pair; the three setters below work the same way.
  found.execute = {CheckedCallback(execute, "setting an item's command"), clientData};
}

void SetMenuItemEnableProc(VerdMenuItem item, VerdCallback enable, void* clientData) {
  HostMenuItem& found = HostMenuItem::FromHandle(item, "setting an item's enable test");
  found.enable = {CheckedCallback(enable, "setting an item's enable test"), clientData};
}

void SetMenuItemMarkedProc(VerdMenuItem item, VerdCallback marked, void* clientData) {
  HostMenuItem& found = HostMenuItem::FromHandle(item, "setting an item's marked test");
  found.marked = {CheckedCallback(marked, "setting an item's marked test"), clientData};
  NoteMenusChanged();  // a checkable item shows differently
}

void SetMenuItemVisibleProc(VerdMenuItem item, VerdCallback visible, void* clientData) {
  HostMenuItem& found = HostMenuItem::FromHandle(item, "setting an item's visible test");
  found.visible = {CheckedCallback(visible, "setting an item's visible test"), clientData};
}

VerdMenu AcquireSubmenu(VerdMenuItem item) {
  HostMenu* submenu = HostMenuItem::FromHandle(item, "taking a submenu").submenu();
  // An item without a submenu answers null rather than raising, so callers must test the result
  // before using it.
  if (submenu == nullptr) return nullptr;
  submenu->Retain();
  return submenu->handle();
}

VerdMenuItem CopyMenuItem(VerdMenuItem item) {
  return HostMenuItem::FromHandle(item, "copying a menu item").Copy()->handle();
}

VerdMenubar GetMenubar() { return HostMenubar::Instance().handle(); }

VerdMenu AcquireMenuByName(VerdMenubar menubar, const char* name) {
  HostMenu* menu =
      HostMenubar::FromHandle(menubar, "finding a menu").Find(TextOr(name, "finding a menu"));
  // A name that is not found is an ordinary answer, null, whereas a null name raises in TextOr.
  if (menu == nullptr) return nullptr;
  menu->Retain();
  return menu->handle();
}

std::int32_t MenubarIndexOfMenu(VerdMenubar menubar, VerdMenu menu) {
  return HostMenubar::FromHandle(menubar, "finding a menu")
      .IndexOf(HostMenu::FromHandle(menu, "finding a menu"));
}

void AddMenuToMenubar(VerdMenubar menubar, VerdMenu menu, std::int32_t index) {
  HostMenubar::FromHandle(menubar, "adding a menu to the menu bar")
      .Add(HostMenu::FromHandle(menu, "adding a menu to the menu bar"), index);
}

void RemoveMenuFromMenubar(VerdMenubar menubar, VerdMenu menu) {
  // The bar is resolved before the menu is tested for null, so its handle is checked even when
  // there is nothing to remove.
  HostMenubar& bar = HostMenubar::FromHandle(menubar, "removing a menu from the menu bar");
  if (menu == nullptr) return;
  bar.Remove(HostMenu::FromHandle(menu, "removing a menu from the menu bar"));
}

bool PopUpMenu(VXPageView pageView, VerdMenu menu, double x, double y, bool runChosen,
               std::int32_t highlighted) {
  // The menu handle is resolved inside the guarded lambda, so errors from the lookup, from showing
  // the menu and from the chosen command all arise within the same GuardHostOp call.
  return GuardHostOp("showing a menu", [&] {
    return PopUpHostMenu(pageView, HostMenu::FromHandle(menu, "showing a menu"), x, y, runChosen,
                         highlighted);
  });
}

// Answers true whenever the viewer does not count the document as open, not just while it is in
// the midst of closing.
bool IsDocClosing(VXDoc doc) { return !IsViewerDocumentOpen(doc); }

bool ExecuteMenuItem(VerdMenuItem item) {
  const HostMenuItem& found = HostMenuItem::FromHandle(item, "running a menu item");
  // False means nothing was run: separators and disabled items stop here, before their command is
  // looked at.
  if (found.IsSeparator() || !found.IsEnabled()) return false;
  // An enabled item without a command still answers true. The result says that the item could be
  // chosen, not that a callback ran.
  if (found.execute) {
    if (const auto run = CallbackAs<void(void*)>(found.execute.callback))
      run(found.execute.clientData);
  }
  return true;
}

bool IsMenuItemEnabled(VerdMenuItem item) {
  return HostMenuItem::FromHandle(item, "asking whether a menu item is enabled").IsEnabled();
}

}  // namespace verdant::menu_ops
