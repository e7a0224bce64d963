#pragma once
// The viewer's menus as plug-ins build them: menus, their items and the
// procedures behind the items. Windows show them (PluginMenuBar); the
// model itself needs no window, so a run without one still has them.
//
// Menus and items are reference counted. A handle stays valid while a
// reference is held; a stale handle is refused. Main thread only.

#include <functional>
#include <string>
#include <vector>

#include "verd_icons.h"
#include "verd_menus.h"

namespace verdant {

class HostMenuItem;

/// A procedure of an item and the client data it is called with.
struct MenuItemProc {
  VerdCallback callback = nullptr;
  void* clientData = nullptr;
  explicit operator bool() const { return callback != nullptr; }
};

class HostMenu {
 public:
  /// A new menu with one reference, for the caller.
  static HostMenu* New(std::string title, std::string name, VerdExtension extension);
  /// The live menu of a handle; kErrBadParameter, saying `what`, for a
  /// null or stale one.
  static HostMenu& FromHandle(VerdMenu handle, const char* what);
  VerdMenu handle() { return reinterpret_cast<VerdMenu>(this); }

  void Retain() { ++references_; }
  void Release();

  const std::string& title() const { return title_; }
  const std::string& name() const { return name_; }
  VerdExtension extension() const { return extension_; }
  const std::vector<HostMenuItem*>& items() const { return items_; }

  /// Inserts an item that is in no menu (position as VerdView.AddMenuItem
  /// says) and holds it; kErrBadParameter when it is in one, or when its
  /// submenu holds this menu.
  void Insert(HostMenuItem& item, int position);
  /// Takes the item out and lets go of it.
  void Remove(HostMenuItem& item);
  /// True when `menu` is this one or a submenu somewhere below it.
  bool Reaches(const HostMenu& menu) const;
  /// The item of that name here or in a submenu (the first, depth first),
  /// or null; separators are not found.
  HostMenuItem* FindItem(const std::string& name) const;

 private:
  HostMenu(std::string title, std::string name, VerdExtension extension);
  ~HostMenu();

  std::string title_;
  std::string name_;
  VerdExtension extension_;
  std::vector<HostMenuItem*> items_;
  int references_ = 1;
};

class HostMenuItem {
 public:
  /// What the item shows and how it is typed; the procedures come later.
  struct Look {
    std::string title;
    std::string name;
    char shortcut = 0;
    std::int16_t modifiers = 0;
    VerdIcon icon = nullptr;
    bool longMenusOnly = false;
  };

  /// A new item with one reference, for the caller; holds the submenu.
  static HostMenuItem* New(Look look, HostMenu* submenu, VerdExtension extension);
  /// Another item like this one, in no menu, sharing the submenu.
  HostMenuItem* Copy() const;
  static HostMenuItem& FromHandle(VerdMenuItem handle, const char* what);
  VerdMenuItem handle() { return reinterpret_cast<VerdMenuItem>(this); }

  void Retain() { ++references_; }
  void Release();

  const Look& look() const { return look_; }
  /// A new title ("-" does not make a separator of an item).
  void SetTitle(std::string title);
  const std::string& name() const { return look_.name; }
  bool IsSeparator() const { return look_.title == "-"; }
  HostMenu* submenu() const { return submenu_; }
  HostMenu* menu() const { return menu_; }

  MenuItemProc execute;
  MenuItemProc enable;
  MenuItemProc marked;
  MenuItemProc visible;

  // The procedures' answers now (the defaults where none is set).
  bool IsEnabled() const;
  bool IsMarked() const;
  bool IsVisible() const;
  /// Runs the command when the item is shown and enabled; answers whether
  /// it ran. Host errors of the command pass on.
  bool Run() const;

 private:
  friend class HostMenu;
  HostMenuItem(Look look, HostMenu* submenu, VerdExtension extension);
  ~HostMenuItem();

  Look look_;
  HostMenu* submenu_;
  VerdExtension extension_;
  HostMenu* menu_ = nullptr;
  int references_ = 1;
};

/// Listeners hear, after any change of a menu's items or of the menu bar,
/// that windows should show the menus again. Answers an id for removal.
int AddMenuListener(std::function<void()> listener);
void RemoveMenuListener(int id);
void NoteMenusChanged();

/// While one lives, changes are not noted: a menu that fills itself as it
/// opens shows its new items itself, and rebuilding the windows' menus
/// then would close it.
class StQuietMenus {
 public:
  StQuietMenus();
  ~StQuietMenus();
  StQuietMenus(const StQuietMenus&) = delete;
  StQuietMenus& operator=(const StQuietMenus&) = delete;
};

}  // namespace verdant
