// The host's "WebLink" table.
#include "host/net/web_link_ops.h"
#include "host/tables/served_table.h"
#include "weblink_table.h"

namespace verdant {

namespace {

// The operations, in the order the struct declares them.
const WebLinkTable kOperations = {
    .header = TableHeaderFor<WebLinkTable>(),
    .OpenURL = &OpenURLInBrowser,
};

}  // namespace

ServedTable<WebLinkTable>& WebLinkServed() {
  static ServedTable<WebLinkTable> served{"WebLink", kWebLinkVersion, kOperations};
  return served;
}

}  // namespace verdant
