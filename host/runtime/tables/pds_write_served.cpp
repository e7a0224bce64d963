// The host's "PDSWrite" table.
#include "pds_write_table.h"
#include "served_table.h"

namespace verdant {

ServedTable<PDSWriteTable>& PDSWriteServed() {
  static ServedTable<PDSWriteTable> served{"PDSWrite", kPDSWriteVersion,
                                           PDSWriteTable{
                                               .header = TableHeaderFor<PDSWriteTable>(),
                                           }};
  return served;
}

}  // namespace verdant
