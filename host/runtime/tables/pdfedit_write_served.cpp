// The host's "PDFEditWrite" table.
#include "pdfedit_write_table.h"
#include "served_table.h"

namespace verdant {

ServedTable<PDFEditWriteTable>& PDFEditWriteServed() {
  static ServedTable<PDFEditWriteTable> served{"PDFEditWrite", 0x80000,
                                               PDFEditWriteTable{
                                                   .header = TableHeaderFor<PDFEditWriteTable>(),
                                               }};
  return served;
}

}  // namespace verdant
