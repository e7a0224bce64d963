// The host's "PagePDEContent" table.
#include "host/tables/served_table.h"
#include "page_pde_content_table.h"

namespace verdant {

namespace {

// The operations, in the order the struct declares them.
const PagePDEContentTable kOperations = {
    .header = TableHeaderFor<PagePDEContentTable>(),

};

}  // namespace

ServedTable<PagePDEContentTable>& PagePDEContentServed() {
  static ServedTable<PagePDEContentTable> served{"PagePDEContent", kPagePDEContentVersion,
                                                 kOperations};
  return served;
}

}  // namespace verdant
