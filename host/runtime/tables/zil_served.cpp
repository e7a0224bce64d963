// The host's "Zil" table.
#include "served_table.h"
#include "zil_table.h"
// ==== includes: objects and documents ====
// ==== end includes: objects and documents ====

namespace verdant {

ServedTable<ZilTable>& ZilServed() {
  static ServedTable<ZilTable> served{"Zil", kZilVersion,
                                      ZilTable{
                                          .header = TableHeaderFor<ZilTable>(),
                                          // ==== objects and documents ====
                                          // ==== end objects and documents ====
                                      }};
  return served;
}

}  // namespace verdant
