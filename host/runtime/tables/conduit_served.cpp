// The host's "Conduit" table.
#include "conduit_table.h"
#include "served_table.h"
// ==== includes: connections ====
// ==== end includes: connections ====

namespace verdant {

ServedTable<ConduitTable>& ConduitServed() {
  static ServedTable<ConduitTable> served{"Conduit", kConduitVersion,
                                          ConduitTable{
                                              .header = TableHeaderFor<ConduitTable>(),
                                              // ==== connections ====
                                              // ==== end connections ====
                                          }};
  return served;
}

}  // namespace verdant
