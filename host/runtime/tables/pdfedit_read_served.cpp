// The host's "PDFEditRead" table.
#include "pdfedit_read_table.h"
#include "served_table.h"

namespace verdant {

namespace {

// The operations, in the order the struct declares them.
const PDFEditReadTable kOperations = {
    .header = TableHeaderFor<PDFEditReadTable>(),

};

}  // namespace

ServedTable<PDFEditReadTable>& PDFEditReadServed() {
  static ServedTable<PDFEditReadTable> served{"PDFEditRead", 0x80001, kOperations};
  return served;
}

}  // namespace verdant
