// The host's "VerdViewBramble" table.
#include "host/runtime/tables/served_table.h"
#include "verd_view_bramble_table.h"
// ==== includes: toolkit suites ====
#include "host/widgets/toolkit_suites_served.h"
// ==== end includes: toolkit suites ====

namespace verdant {

namespace {

// The operations, in the order the struct declares them.
const VerdViewBrambleTable kOperations = {
    .header = TableHeaderFor<VerdViewBrambleTable>(),
    // ==== toolkit suites ====
    .GetBasicSuite = &widgets::GetBasicSuite,
    .GetPluginRef = &widgets::GetPluginRef,
    // ==== end toolkit suites ====

};

}  // namespace

ServedTable<VerdViewBrambleTable>& VerdViewBrambleServed() {
  static ServedTable<VerdViewBrambleTable> served{"VerdViewBramble", kVerdViewBrambleVersion,
                                                  kOperations};
  return served;
}

}  // namespace verdant
