// The host's "Zil" table.
#include "served_table.h"
#include "zil_table.h"
// ==== includes: objects and documents ====
// ==== end includes: objects and documents ====

namespace verdant {

namespace {

// The operations, in the order the struct declares them.
const ZilTable kOperations = {
    .header = TableHeaderFor<ZilTable>(),
    // ==== objects and documents ====
    // ==== end objects and documents ====
};

}  // namespace

ServedTable<ZilTable>& ZilServed() {
  static ServedTable<ZilTable> served{"Zil", kZilVersion, kOperations};
  return served;
}

}  // namespace verdant
