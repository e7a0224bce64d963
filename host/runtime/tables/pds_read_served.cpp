// The host's "PDSRead" table.
#include "pds_read_table.h"
#include "served_table.h"

namespace verdant {

ServedTable<PDSReadTable>& PDSReadServed() {
  static ServedTable<PDSReadTable> served{"PDSRead", kPDSReadVersion,
                                          PDSReadTable{
                                              .header = TableHeaderFor<PDSReadTable>(),
                                          }};
  return served;
}

}  // namespace verdant
