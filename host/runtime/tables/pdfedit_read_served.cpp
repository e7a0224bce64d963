// The host's "PDFEditRead" table.
#include "pdfedit_read_table.h"
#include "served_table.h"

namespace verdant {

ServedTable<PDFEditReadTable>& PDFEditReadServed() {
  static ServedTable<PDFEditReadTable> served{"PDFEditRead", 0x80001,
                                              PDFEditReadTable{
                                                  .header = TableHeaderFor<PDFEditReadTable>(),
                                              }};
  return served;
}

}  // namespace verdant
