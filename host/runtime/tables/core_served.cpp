// The host's "Core" table.
#include "core_table.h"
#include "served_table.h"
// ==== includes: atoms, callbacks, frames and tables ====
// ==== end includes: atoms, callbacks, frames and tables ====

namespace verdant {

ServedTable<CoreTable>& CoreServed() {
  static ServedTable<CoreTable> served{"Core", kCoreVersion,
                                       CoreTable{
                                           .header = TableHeaderFor<CoreTable>(),
                                           // ==== atoms, callbacks, frames and tables ====
                                           // ==== end atoms, callbacks, frames and tables ====
                                       }};
  return served;
}

}  // namespace verdant
