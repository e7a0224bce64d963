// The host's "PagePDEContent" table.
#include "page_pde_content_table.h"
#include "served_table.h"

namespace verdant {

ServedTable<PagePDEContentTable>& PagePDEContentServed() {
  static ServedTable<PagePDEContentTable> served{
      "PagePDEContent", kPagePDEContentVersion,
      PagePDEContentTable{
          .header = TableHeaderFor<PagePDEContentTable>(),
      }};
  return served;
}

}  // namespace verdant
