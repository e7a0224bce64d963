#pragma once
// The menu bar every window shows: the viewer's own menus, which list only
// what plug-ins add to them, and the plug-ins' menus among them.

#include <string>
#include <vector>

#include "host/bars/menus/menu_model.h"

namespace verdant {

class HostMenubar {
 public:
  /// The one menu bar, made with the viewer's menus on first use.
  static HostMenubar& Instance();
  static HostMenubar& FromHandle(VerdMenubar handle, const char* what);
  VerdMenubar handle() { return reinterpret_cast<VerdMenubar>(this); }

  /// The names of the viewer's own menus, in order.
  static const std::vector<std::string>& ViewerMenuNames();
  bool IsViewerMenu(const HostMenu& menu) const;

  const std::vector<HostMenu*>& menus() const { return menus_; }
  /// The menu of that name, or null.
  HostMenu* Find(const std::string& name) const;
  int IndexOf(const HostMenu& menu) const;
  /// Holds a plug-in's menu at an index; kErrBadParameter when it is there.
  void Add(HostMenu& menu, int index);
  /// Lets go of a plug-in's menu; the viewer's stay.
  void Remove(HostMenu& menu);

  /// The item of that name anywhere in the bar's menus and their submenus
  /// (the first, depth first), or null.
  HostMenuItem* FindItem(const std::string& name) const;

 private:
  HostMenubar();
  std::vector<HostMenu*> menus_;
};

}  // namespace verdant
