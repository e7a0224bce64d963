// The host's "VerdViewBramble" table.
#include "served_table.h"
#include "verd_view_bramble_table.h"

namespace verdant {

ServedTable<VerdViewBrambleTable>& VerdViewBrambleServed() {
  static ServedTable<VerdViewBrambleTable> served{
      "VerdViewBramble", kVerdViewBrambleVersion,
      VerdViewBrambleTable{
          .header = TableHeaderFor<VerdViewBrambleTable>(),
      }};
  return served;
}

}  // namespace verdant
