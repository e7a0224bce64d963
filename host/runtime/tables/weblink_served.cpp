// The host's "WebLink" table.
#include "served_table.h"
#include "weblink_table.h"

namespace verdant {

// Builds the served "WebLink" table from its name, its version and a header-only WebLinkTable,
// once on the first call, and returns that same object.
ServedTable<WebLinkTable>& WebLinkServed() {
  static ServedTable<WebLinkTable> served{"WebLink", kWebLinkVersion,
                                          WebLinkTable{
                                              .header = TableHeaderFor<WebLinkTable>(),
                                          }};
  return served;
}

}  // namespace verdant
