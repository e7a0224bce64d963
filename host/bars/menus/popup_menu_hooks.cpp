/*
 * Keeps lists of hooks by menu name and runs the matching list on a menu. While the hooks run, a
 * global holds the annotation the menu belongs to, which PopupMenuAnnot hands out. The list and
 * the global are unguarded shared state.
 */
#include "host/bars/menus/popup_menu_hooks.h"

#include <map>
#include <type_traits>
#include <vector>

#include "host/bars/menus/menu_model.h"
#include "host/runtime/core/atom_table.h"
#include "host/runtime/core/callbacks.h"
#include "host/runtime/core/host_errors.h"
#include "verd_view_table.h"

namespace verdant {

namespace {

struct Hook {
  VerdCallback callback;
  void* clientData;
  // Compares callback and client data, so one callback may be added twice with different data.
  bool operator==(const Hook&) const = default;
};

std::map<std::string, std::vector<Hook>>& Hooks() {
  static std::map<std::string, std::vector<Hook>> hooks;
  return hooks;
}

PDAnnot gMenuAnnot = nullptr;

/// Keeps the menu's annotation for the hooks, and the one of an outer menu
/// afterwards.
class StMenuAnnot {
 public:
  explicit StMenuAnnot(PDAnnot annot) : saved_(gMenuAnnot) { gMenuAnnot = annot; }
  // Restores rather than clears: if a hook of one menu leads to a second menu, the first
  // annotation is back once the second is done, even after an exception.
  ~StMenuAnnot() { gMenuAnnot = saved_; }
  StMenuAnnot(const StMenuAnnot&) = delete;
  StMenuAnnot& operator=(const StMenuAnnot&) = delete;

 private:
  PDAnnot saved_;
};

}  // namespace

void AddPopupMenuHook(const char* menuName, VerdCallback hook, void* clientData) {
  if (menuName == nullptr || *menuName == '\0')
    RaiseError(kErrBadParameter, "adding a pop-up menu hook: the menu has no name");
  if (hook == nullptr) RaiseError(kErrBadParameter, "adding a pop-up menu hook: no hook");
  // Called for its check alone; the result is not needed.
  CheckedCallback(hook, "adding a pop-up menu hook");
  std::vector<Hook>& hooks = Hooks()[menuName];
  const Hook added{hook, clientData};
  for (const Hook& known : hooks)
    if (known == added) return;
  hooks.push_back(added);
}

void RunPopupMenuHooks(HostMenu& menu, PDAnnot annot) {
  // Uses find, since operator[] would leave an empty list behind for each menu name asked about.
  const auto found = Hooks().find(menu.name());
  if (found == Hooks().end()) return;
  const std::vector<Hook> hooks = found->second;  // a hook may add another
  const StMenuAnnot shown(annot);
  const SXAtom name = InternAtom(menu.name());
  for (const Hook& hook : hooks)
    if (const auto run = CallbackAs<std::remove_pointer_t<VerdPopupMenuHookProc>>(hook.callback))
      run(name, menu.handle(), 0, hook.clientData);
}

PDAnnot PopupMenuAnnot() { return gMenuAnnot; }

}  // namespace verdant
