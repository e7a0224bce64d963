// The host's "Strongbox" table.
#include "host/crypto/message_digest.h"
#include "host/tables/served_table.h"
#include "strongbox_table.h"

namespace verdant {

namespace {

// The operations, in the order the struct declares them.
const StrongboxTable kOperations = {
    .header = TableHeaderFor<StrongboxTable>(),
    .Digest = &Digest,
};

}  // namespace

ServedTable<StrongboxTable>& StrongboxServed() {
  static ServedTable<StrongboxTable> served{"Strongbox", kStrongboxVersion, kOperations};
  return served;
}

}  // namespace verdant
