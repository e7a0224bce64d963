// The host's "Macintosh" table.
#include "macintosh_table.h"
#include "served_table.h"

namespace verdant {

namespace {

// The operations, in the order the struct declares them.
const MacintoshTable kOperations = {
    .header = TableHeaderFor<MacintoshTable>(),

};

}  // namespace

ServedTable<MacintoshTable>& MacintoshServed() {
  static ServedTable<MacintoshTable> served{"Macintosh", kMacintoshVersion, kOperations};
  return served;
}

}  // namespace verdant
