#pragma once
// The organizer's Initiate button and menu item: both list the workflows
// that the registered feed drivers can start, and run the chosen one with
// the document selected in the organizer as the scripts' current document.
// One controller for the process, made at start-up and never freed (the
// host keeps its provider record). Main thread only.

#include <vector>

#include "verd_menus.h"
#include "verd_organizer.h"
#include "verd_toolbars.h"

namespace vidadi {

class InitiateTasksController {
 public:
  /// Makes the one controller (a second call answers the first).
  static InitiateTasksController& Create();
  /// The controller, or null before Create.
  static InitiateTasksController* Instance();

  /// Hands the provider record to the organizer.
  void RegisterWithOrganizer();

  /// The document selected in the organizer, when exactly one is and the
  /// host's tests find it a document that can be used; written to `out`
  /// (may be null). Host errors pass on after the selection is released.
  static bool GetSelectedDoc(PDDoc* out);

 private:
  InitiateTasksController();

  static void AddToolButton(VerdToolbar toolbar, void* data);
  static void AddMenuItem(VerdMenu menu, void* data);
  static bool IsButtonEnabled(void* data);
  /// Fills a menu with the task menu's items each time it is about to
  /// open: the button's drop-down and the menu item's sub-menu alike.
  static void PrepareDropMenu(VerdMenu menu, void* data);
  static void PrepareSubmenu(VerdMenu menu, void* data);
  static void RunTask(void* driverItem);
  static bool IsTaskEnabled(void* driverItem);

  /// A new menu of copies of every driver's initiation items (local:// and
  /// urn:// drivers only), each running its driver item. The driver items
  /// are kept in `held` (those it held before are let go first), so they
  /// live as long as the copies that name them.
  VerdMenu BuildTaskMenu(std::vector<VerdMenuItem>& held);
  void Refill(VerdMenu menu, std::vector<VerdMenuItem>& held);

  VerdOrganizerProvider provider_;
  std::vector<VerdMenuItem> buttonItems_;  // of the button's drop-down
  std::vector<VerdMenuItem> menuItems_;    // of the menu item's sub-menu
};

}  // namespace vidadi
