// The host's "PDSRead" table.
#include "host/structure/structure_ops.h"
#include "host/tables/served_table.h"
#include "pds_read_table.h"

namespace verdant {

namespace {

// The operations, in the order the struct declares them.
const PDSReadTable kOperations = {
    .header = TableHeaderFor<PDSReadTable>(),
    .StructKidCount = &structure::StructKidCount,
    .GetStructKid = &structure::GetStructKid,
    .StructElemType = &structure::StructElemType,
};

}  // namespace

ServedTable<PDSReadTable>& PDSReadServed() {
  static ServedTable<PDSReadTable> served{"PDSRead", kPDSReadVersion, kOperations};
  return served;
}

}  // namespace verdant
