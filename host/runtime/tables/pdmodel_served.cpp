// The host's "PDModel" table.
#include "pdmodel_table.h"
#include "served_table.h"
// ==== includes: documents and pages ====
// ==== end includes: documents and pages ====
// ==== includes: text encoding ====
// ==== end includes: text encoding ====
// ==== includes: document flags and selections ====
// ==== end includes: document flags and selections ====

namespace verdant {

namespace {

// The operations, in the order the struct declares them.
const PDModelTable kOperations = {
    .header = TableHeaderFor<PDModelTable>(),
    // ==== documents and pages ====
    // ==== end documents and pages ====
    // ==== text encoding ====
    // ==== end text encoding ====
    // ==== document flags and selections ====
    // ==== end document flags and selections ====
};

}  // namespace

ServedTable<PDModelTable>& PDModelServed() {
  static ServedTable<PDModelTable> served{"PDModel", kPDModelVersion, kOperations};
  return served;
}

}  // namespace verdant
