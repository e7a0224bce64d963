// The host's "PDSRead" table.
#include "pds_read_table.h"
#include "served_table.h"

namespace verdant {

namespace {

// The operations, in the order the struct declares them.
const PDSReadTable kOperations = {
    .header = TableHeaderFor<PDSReadTable>(),

};

}  // namespace

ServedTable<PDSReadTable>& PDSReadServed() {
  static ServedTable<PDSReadTable> served{"PDSRead", kPDSReadVersion, kOperations};
  return served;
}

}  // namespace verdant
