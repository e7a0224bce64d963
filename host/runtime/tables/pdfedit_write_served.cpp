// The host's "PDFEditWrite" table.
#include "pdfedit_write_table.h"
#include "served_table.h"

namespace verdant {

namespace {

// The operations, in the order the struct declares them.
const PDFEditWriteTable kOperations = {
    .header = TableHeaderFor<PDFEditWriteTable>(),

};

}  // namespace

ServedTable<PDFEditWriteTable>& PDFEditWriteServed() {
  static ServedTable<PDFEditWriteTable> served{"PDFEditWrite", 0x80000, kOperations};
  return served;
}

}  // namespace verdant
