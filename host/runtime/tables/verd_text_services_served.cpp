// The host's "VerdTextServices" table.
#include "served_table.h"
#include "verd_text_services_table.h"

namespace verdant {

ServedTable<VerdTextServicesTable>& VerdTextServicesServed() {
  static ServedTable<VerdTextServicesTable> served{
      "VerdTextServices", kVerdTextServicesVersion,
      VerdTextServicesTable{
          .header = TableHeaderFor<VerdTextServicesTable>(),
      }};
  return served;
}

}  // namespace verdant
