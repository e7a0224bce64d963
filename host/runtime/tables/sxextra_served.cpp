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

ServedTable<SXExtraTable>& SXExtraServed() {
  static ServedTable<SXExtraTable> served{"SXExtra", kSXExtraVersion,
                                          SXExtraTable{
                                              .header = TableHeaderFor<SXExtraTable>(),
                                              // ==== texts ====
                                              // ==== end texts ====
                                              // ==== cabinets ====
                                              // ==== end cabinets ====
                                              // ==== times ====
                                              // ==== end times ====
                                          }};
  return served;
}

}  // namespace verdant
