#pragma once
// A reference to an item just added to a menu, by its index there, so
// that more procedures can be set on it. The item is taken from the host on
// first use and given back when the reference goes.

#include <cstdint>

#include "verd_menus.h"

namespace vidadi {

class MenuItemRef {
 public:
  /// kVerdMenuEnd as the index means the last item.
  MenuItemRef(VerdMenu menu, std::int32_t index) : menu_(menu), index_(index) {}
  ~MenuItemRef();
  MenuItemRef(const MenuItemRef&) = delete;
  MenuItemRef& operator=(const MenuItemRef&) = delete;

  /// The item; host errors (no such item) pass on.
  VerdMenuItem Get();

 private:
  VerdMenu menu_;
  std::int32_t index_;
  VerdMenuItem item_ = nullptr;
};

}  // namespace vidadi
