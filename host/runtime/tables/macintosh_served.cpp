// The host's "Macintosh" table.
#include "macintosh_table.h"
#include "served_table.h"

namespace verdant {

ServedTable<MacintoshTable>& MacintoshServed() {
  static ServedTable<MacintoshTable> served{"Macintosh", kMacintoshVersion,
                                            MacintoshTable{
                                                .header = TableHeaderFor<MacintoshTable>(),
                                            }};
  return served;
}

}  // namespace verdant
