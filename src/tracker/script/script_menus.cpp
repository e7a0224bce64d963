/*
 * Turns the menu arrays a driver returns into host menus and routes the host's item callbacks back
 * to the array elements. BuildFromMethod makes a menu and has FillFromMethod call the driver; the
 * resulting array goes through BuildFromArray to BuildLevel, which recurses for submenus. A
 * command item carries a pointer to an ItemRef, a held array plus an index, and CallItem looks the
 * element up again through it at each call. Those records stay in arrays_, so the pointers the
 * host holds remain valid until Clear runs.
 */
#include "tracker/script/script_menus.h"

#include <algorithm>
#include <string>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/script/qs_engine_scope.h"
#include "core/warnings/warning_channel.h"
#include "sync/manager/resource_manager.h"
#include "ui/menus/menu_builders.h"

namespace vidadi {

namespace {

const QSHFTTable& QS() { return *gHost.qshft.table; }

constexpr const char* kSeparatorName = "JSRSSFeedUI::Separator";

}  // namespace

VerdMenu ScriptMenus::BuildFromMethod(QSHFTObject object, const char* method, const char* title,
                                      const char* menuName, const CQS::Val& argument,
                                      bool* exists) {
  *exists = false;
  panel_.AfterMenuCommand();
  VerdMenu menu = gHost.verdView->NewMenu(title, menuName, gHost.extension);
  bool filled = false;
  // A host error is held back here so that the new menu can be released before the error is raised
  // again. A menu that got no items is released too, and the caller gets null.
  const std::int32_t error =
      CatchHostError([&] { filled = FillFromMethod(object, method, menu, argument, exists); });
  if (error != 0 || !filled) {
    gHost.verdView->ReleaseMenu(menu);
    Reraise(error);
    return nullptr;
  }
  return menu;
}

bool ScriptMenus::FillFromMethod(QSHFTObject object, const char* method, VerdMenu menu,
                                 const CQS::Val& argument, bool* exists) {
  DriverCalls& calls = panel_.calls();
  // A missing method leaves `exists` untouched, so callers set it to false first. True together
  // with a false result means that the method is there but failed or gave no items.
  if (!calls.HasMethod(object, method)) return false;
  *exists = true;
  CQS::Val result(QS().GetEngine(object));
  if (!calls.Call(object, method, {argument.handle()}, result)) return false;
  if (result.GetType() != kQSHFTObjectType) return false;
  const QSHeldObject array = QSHeldObject::Adopt(QS().ValueAsObject(result.handle()));
  return BuildFromArray(menu, array.get());
}

bool ScriptMenus::BuildFromArray(VerdMenu menu, QSHFTObject array) {
  // One budget is passed by reference through the whole tree, so nested levels cannot each take a
  // full share.
  std::int32_t budget = kMaxMenuTotal;
  return BuildLevel(menu, array, 0, budget);
}

bool ScriptMenus::BuildLevel(VerdMenu menu, QSHFTObject array, int depth, std::int32_t& budget) {
  // The top level is depth 0, so levels 0 to 7 are built. A submenu at depth 8 keeps its item in
  // the parent but stays empty.
  if (array == nullptr || depth >= kMaxMenuDepth || budget <= 0) return false;
  const StQSEngine request(QS().GetEngine(array));
  const std::int32_t count = std::min(QS().ArrayLength(array), kMaxMenuItems);
  if (count <= 0) return false;
  // The record is allocated on its own and stored before any item is added: the host gets pointers
  // into it, and these must survive growth of arrays_.
  auto record = std::make_unique<ArrayRecord>();
  record->array = QSHeldObject::Hold(array);
  ArrayRecord* kept = record.get();
  arrays_.push_back(std::move(record));
  bool added = false;
  struct Pending {
    VerdMenu menu;
    QSHeldObject array;
  };
  std::vector<Pending> submenus;
  // Each submenu is given back to the host whatever happens below.
  struct Release {
    std::vector<Pending>& list;
    ~Release() {
      for (const Pending& each : list) gHost.verdView->ReleaseMenu(each.menu);
    }
  } release{submenus};
  for (std::int32_t i = 0; i < count && budget > 0; ++i) {
    const QSHeldObject element = HeldArrayElement(array, i);
    if (!element) continue;
    const std::string name = ReadString(element.get(), "cName");
    const std::string title = ReadString(element.get(), "cDisplayName");
    // Separators and submenus need both texts as well. Skipped elements cost no budget.
    if (name.empty() || title.empty()) continue;
    --budget;
    // The index is the element's place in the array, not in the menu: if element 1 of three is
    // skipped, the second menu item still refers to element 2.
    kept->refs.push_back(std::make_unique<ItemRef>(ItemRef{this, kept, i}));
    ItemRef* ref = kept->refs.back().get();
    const CQS::Val submenu = ReadProperty(element.get(), "oSubMenu");
    if (submenu.GetType() == kQSHFTObjectType) {
      // Filled once this level is complete, so that a menu that holds
      // itself spends its budget on its own items first.
      VerdMenu sub = gHost.verdView->NewMenu(title.c_str(), name.c_str(), gHost.extension);
      submenus.push_back({sub, QSHeldObject::Adopt(QS().ValueAsObject(submenu.handle()))});
      // An item with a submenu gets no callbacks, and its bSeparator is not read.
      AddMenuItemTitled(menu, name.c_str(), title.c_str(), {}, sub, kVerdMenuEnd, nullptr);
    } else if (const CQS::Val separator = ReadProperty(element.get(), "bSeparator");
               separator.GetType() == kQSHFTBoolean && separator.GetBool()) {
      AddMenuItemTitled(menu, kSeparatorName, "-", {}, nullptr, kVerdMenuEnd, nullptr);
    } else {
      VerdIcon icon = nullptr;
      const std::string iconURL = ReadString(element.get(), "cIconURL");
      if (CResourceManager* manager = CResourceManager::Get(); manager && !iconURL.empty())
        icon = manager->GetURLIcon(iconURL);
      AddMenuItemTitled(menu, name.c_str(), title.c_str(),
                        {.execute = &Execute, .enable = &Enabled, .marked = &Marked}, nullptr,
                        kVerdMenuEnd, ref, icon);
    }
    added = true;
  }
  // With 256 submenu elements on the first level, 1744 of the 2000 are left, and the submenus draw
  // on them in order, each with its own nested levels first.
  for (const Pending& each : submenus) BuildLevel(each.menu, each.array.get(), depth + 1, budget);
  return added;
}

// Reads the element from the held array at call time, so a script that replaces it changes which
// object answers. The fallback covers a missing element, a missing method and a failed call.
bool ScriptMenus::CallItem(const ItemRef& ref, const char* method, bool fallback) {
  const QSHeldObject element = HeldArrayElement(ref.array->array.get(), ref.index);
  DriverCalls& calls = panel_.calls();
  if (!element || !calls.HasMethod(element.get(), method)) return fallback;
  const QSHFTContext engine = QS().GetEngine(element.get());
  const CQS::Val selection = panel_.SelectionArgument(false);
  const QSHFTObject doc = QS().CurrentDocObject(engine);
  // Without a current document the method still gets two arguments, the second being an empty
  // value.
  const CQS::Val document = doc != nullptr ? CQS::Val(engine, doc) : CQS::Val(engine);
  CQS::Val result(engine);
  if (!calls.Call(element.get(), method, {selection.handle(), document.handle()}, result))
    return fallback;
  return QS().ValueAsBool(result.handle());
}

void ScriptMenus::Execute(void* data) {
  auto* ref = static_cast<ItemRef*>(data);
  // A menu command's host error has no caller to go to; the driver's own
  // failures are reported by its calls.
  Guarded(0, WarnOnError("run a feed panel's menu command", ""), [&] {
    ref->owner->CallItem(*ref, "onExecute", false);
    // Runs even when the element has no onExecute, because CallItem then simply returns its
    // fallback.
    ref->owner->panel_.AfterMenuCommand();
    return 0;
  });
}

bool ScriptMenus::Enabled(void* data) {
  auto* ref = static_cast<ItemRef*>(data);
  // Asked at every draw of the menu: an error leaves the item usable, and a warning per draw would
  // flood the log.
  return Guarded(true, [&] { return ref->owner->CallItem(*ref, "onEnabled", true); });
}

bool ScriptMenus::Marked(void* data) {
  auto* ref = static_cast<ItemRef*>(data);
  // Asked at every draw of the menu: an error shows the item unchecked, and a warning per draw
  // would flood the log.
  return Guarded(false, [&] { return ref->owner->CallItem(*ref, "onMarked", false); });
}

}  // namespace vidadi
