/*
 * Keeps one procedure with its client data per menu handle in a process-wide map, and runs it on
 * request under a StQuietMenus guard.
 */
#include "host/bars/menus/menu_will_show.h"

#include <map>

#include "host/bars/menus/menu_model.h"

namespace verdant {

namespace {

struct WillShow {
  MenuWillShowProc proc;
  void* clientData;
};

std::map<VerdMenu, WillShow>& Procs() {
  static std::map<VerdMenu, WillShow> procs;
  return procs;
}

}  // namespace

void SetMenuWillShow(VerdMenu menu, MenuWillShowProc proc, void* clientData) {
  if (proc == nullptr) {
    Procs().erase(menu);
  } else {
    Procs()[menu] = WillShow{proc, clientData};
  }
}

void RunMenuWillShow(VerdMenu menu) {
  const auto found = Procs().find(menu);
  if (found == Procs().end()) return;
  // Copied out of the map, since the procedure may replace or remove its own entry while it runs.
  const WillShow call = found->second;
  const StQuietMenus quiet;
  call.proc(menu, call.clientData);
}

bool HasMenuWillShow(VerdMenu menu) { return Procs().count(menu) != 0; }

}  // namespace verdant
