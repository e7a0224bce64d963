// The host's "VerdTextServices" table.
#include "served_table.h"
#include "verd_text_services_table.h"

namespace verdant {

namespace {

// The operations, in the order the struct declares them.
const VerdTextServicesTable kOperations = {
    .header = TableHeaderFor<VerdTextServicesTable>(),

};

}  // namespace

ServedTable<VerdTextServicesTable>& VerdTextServicesServed() {
  static ServedTable<VerdTextServicesTable> served{"VerdTextServices", kVerdTextServicesVersion,
                                                   kOperations};
  return served;
}

}  // namespace verdant
