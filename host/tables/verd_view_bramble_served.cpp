// The host's "VerdViewBramble" table.
#include "host/tables/served_table.h"
#include "host/widgets/toolkit_suites_served.h"
#include "verd_view_bramble_table.h"

namespace verdant {

namespace {

// The operations, in the order the struct declares them.
const VerdViewBrambleTable kOperations = {
    .header = TableHeaderFor<VerdViewBrambleTable>(),
    .GetBasicSuite = &widgets::GetBasicSuite,
    .GetPluginRef = &widgets::GetPluginRef,

};

}  // namespace

ServedTable<VerdViewBrambleTable>& VerdViewBrambleServed() {
  static ServedTable<VerdViewBrambleTable> served{"VerdViewBramble", kVerdViewBrambleVersion,
                                                  kOperations};
  return served;
}

}  // namespace verdant
