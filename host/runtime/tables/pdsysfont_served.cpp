// The host's "PDSysFont" table.
#include "pdsysfont_table.h"
#include "served_table.h"

namespace verdant {

namespace {

// The operations, in the order the struct declares them.
const PDSysFontTable kOperations = {
    .header = TableHeaderFor<PDSysFontTable>(),

};

}  // namespace

ServedTable<PDSysFontTable>& PDSysFontServed() {
  static ServedTable<PDSysFontTable> served{"PDSysFont", kPDSysFontVersion, kOperations};
  return served;
}

}  // namespace verdant
