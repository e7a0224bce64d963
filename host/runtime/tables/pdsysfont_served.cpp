// The host's "PDSysFont" table.
#include "pdsysfont_table.h"
#include "served_table.h"

namespace verdant {

ServedTable<PDSysFontTable>& PDSysFontServed() {
  static ServedTable<PDSysFontTable> served{"PDSysFont", kPDSysFontVersion,
                                            PDSysFontTable{
                                                .header = TableHeaderFor<PDSysFontTable>(),
                                            }};
  return served;
}

}  // namespace verdant
