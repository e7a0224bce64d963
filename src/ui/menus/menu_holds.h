#pragma once
// Scoped references to host menus and items: given back when the scope
// ends, also when a host error unwinds it.

#include "core/host/host_tables.h"
#include "verd_menus.h"

namespace vidadi {

class StMenuItemHold {
 public:
  explicit StMenuItemHold(VerdMenuItem item) : item_(item) {}
  ~StMenuItemHold() {
    if (item_ != nullptr) gHost.verdView->ReleaseMenuItem(item_);
  }
  StMenuItemHold(const StMenuItemHold&) = delete;
  StMenuItemHold& operator=(const StMenuItemHold&) = delete;
  VerdMenuItem get() const { return item_; }

 private:
  VerdMenuItem item_;
};

class StMenuHold {
 public:
  explicit StMenuHold(VerdMenu menu) : menu_(menu) {}
  ~StMenuHold() {
    if (menu_ != nullptr) gHost.verdView->ReleaseMenu(menu_);
  }
  StMenuHold(const StMenuHold&) = delete;
  StMenuHold& operator=(const StMenuHold&) = delete;
  VerdMenu get() const { return menu_; }

 private:
  VerdMenu menu_;
};

}  // namespace vidadi
