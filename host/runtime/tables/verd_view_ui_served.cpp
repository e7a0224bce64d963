// The host's "VerdViewUserInterface" table.
#include "served_table.h"
#include "verd_view_ui_table.h"
// ==== includes: deferred calls ====
#include "event_loop.h"
// ==== end includes: deferred calls ====
// ==== includes: text direction ====
// ==== end includes: text direction ====
// ==== includes: attachments ====
// ==== end includes: attachments ====

namespace verdant {

namespace {

// The operations, in the order the struct declares them.
const VerdViewUserInterfaceTable kOperations = {
    .header = TableHeaderFor<VerdViewUserInterfaceTable>(),
    // ==== deferred calls ====
    .PostDeferredCall = &PostDeferredCall,
    // ==== end deferred calls ====
    // ==== text direction ====
    // ==== end text direction ====
    // ==== attachments ====
    // ==== end attachments ====
};

}  // namespace

ServedTable<VerdViewUserInterfaceTable>& VerdViewUserInterfaceServed() {
  static ServedTable<VerdViewUserInterfaceTable> served{"VerdViewUserInterface",
                                                        kVerdViewUserInterfaceVersion, kOperations};
  return served;
}

}  // namespace verdant
