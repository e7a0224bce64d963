#pragma once
// ScriptMenus: host menus built from the menu arrays of a feed panel's
// driver. Each element {cName, cDisplayName, cIconURL, oSubMenu, bSeparator}
// becomes an item whose execute, enable and mark calls go to the element's
// onExecute, onEnabled and onMarked. Submenus nest at most kMaxMenuDepth
// deep (an array that holds itself stops there) and a menu takes at most
// kMaxMenuItems items.
//
// Owned by its panel; the records of every menu built stay until the panel
// goes, since the host may call an item while its menu lives. Main thread.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/script/qs_held_object.h"
#include "tracker/script/script_panel_host.h"
#include "verd_menus.h"

namespace vidadi {

inline constexpr int kMaxMenuDepth = 8;
inline constexpr std::int32_t kMaxMenuItems = 256;
/// The most items one menu and its submenus take together.
inline constexpr std::int32_t kMaxMenuTotal = 2000;

class ScriptMenus {
 public:
  explicit ScriptMenus(ScriptPanelHost& panel) : panel_(panel) {}
  ScriptMenus(const ScriptMenus&) = delete;
  ScriptMenus& operator=(const ScriptMenus&) = delete;

  /// A new menu (the caller releases it) filled from the array that
  /// `object.method(argument)` gives; null when the method is missing or
  /// gives no item. `exists` tells whether the method exists.
  VerdMenu BuildFromMethod(QSHFTObject object, const char* method, const char* title,
                           const char* menuName, const CQS::Val& argument, bool* exists);
  /// Adds the items of `object.method(argument)` to `menu`; true when any.
  bool FillFromMethod(QSHFTObject object, const char* method, VerdMenu menu,
                      const CQS::Val& argument, bool* exists);
  /// Adds the items of a menu array to `menu`; true when any was added.
  bool BuildFromArray(VerdMenu menu, QSHFTObject array);
  /// Lets go of every record (the panel goes).
  void Clear() { arrays_.clear(); }

 private:
  struct ArrayRecord;
  struct ItemRef {
    ScriptMenus* owner;
    ArrayRecord* array;
    std::int32_t index;
  };
  struct ArrayRecord {
    QSHeldObject array;
    std::vector<std::unique_ptr<ItemRef>> refs;
  };

  bool BuildLevel(VerdMenu menu, QSHFTObject array, int depth, std::int32_t& budget);
  bool CallItem(const ItemRef& ref, const char* method, bool fallback);
  static void Execute(void* data);
  static bool Enabled(void* data);
  static bool Marked(void* data);

  ScriptPanelHost& panel_;
  std::vector<std::unique_ptr<ArrayRecord>> arrays_;
};

}  // namespace vidadi
