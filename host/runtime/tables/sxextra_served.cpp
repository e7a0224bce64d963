// The host's "SXExtra" table.
#include "served_table.h"
#include "sxextra_table.h"
// ==== includes: texts ====
// ==== end includes: texts ====
// ==== includes: cabinets ====
// ==== end includes: cabinets ====
// ==== includes: times ====
// ==== end includes: times ====

namespace verdant {

namespace {

// The operations, in the order the struct declares them.
const SXExtraTable kOperations = {
    .header = TableHeaderFor<SXExtraTable>(),
    // ==== texts ====
    // ==== end texts ====
    // ==== cabinets ====
    // ==== end cabinets ====
    // ==== times ====
    // ==== end times ====
};

}  // namespace

ServedTable<SXExtraTable>& SXExtraServed() {
  static ServedTable<SXExtraTable> served{"SXExtra", kSXExtraVersion, kOperations};
  return served;
}

}  // namespace verdant
