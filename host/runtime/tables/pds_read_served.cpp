// The host's "PDSRead" table.
#include "host/runtime/tables/served_table.h"
#include "pds_read_table.h"
// ==== includes: structure elements ====
#include "host/document/structure/structure_ops.h"
// ==== end includes: structure elements ====

namespace verdant {

namespace {

// The operations, in the order the struct declares them.
const PDSReadTable kOperations = {
    .header = TableHeaderFor<PDSReadTable>(),
    // ==== structure elements ====
    .StructKidCount = &structure::StructKidCount,
    .GetStructKid = &structure::GetStructKid,
    .StructElemType = &structure::StructElemType,
    // ==== end structure elements ====
};

}  // namespace

ServedTable<PDSReadTable>& PDSReadServed() {
  static ServedTable<PDSReadTable> served{"PDSRead", kPDSReadVersion, kOperations};
  return served;
}

}  // namespace verdant
