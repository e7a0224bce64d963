// The host's "PDSWrite" table.
#include "host/tables/served_table.h"
#include "pds_write_table.h"

namespace verdant {

namespace {

// The operations, in the order the struct declares them.
const PDSWriteTable kOperations = {
    .header = TableHeaderFor<PDSWriteTable>(),

};

}  // namespace

ServedTable<PDSWriteTable>& PDSWriteServed() {
  static ServedTable<PDSWriteTable> served{"PDSWrite", kPDSWriteVersion, kOperations};
  return served;
}

}  // namespace verdant
