// The host's "CoreTool" table.
#include "coretool_table.h"
#include "served_table.h"
// ==== includes: tables ====
#include "host_errors.h"
#include "table_registry.h"
// ==== end includes: tables ====
// ==== includes: script and Unicode conversion ====
// ==== end includes: script and Unicode conversion ====
// ==== includes: dates and streams ====
// ==== end includes: dates and streams ====

namespace verdant {

namespace {

// The operations, in the order the struct declares them.
const CoreToolTable kOperations = {
    .header = TableHeaderFor<CoreToolTable>(),
    // ==== tables ====
    .ImportTable =
        [](SXAtom name, std::uint32_t version) {
          return GuardHostOp([&] { return ImportTable(name, version); });
        },
    // ==== end tables ====
    // ==== script and Unicode conversion ====
    // ==== end script and Unicode conversion ====
    // ==== dates and streams ====
    // ==== end dates and streams ====
};

}  // namespace

ServedTable<CoreToolTable>& CoreToolServed() {
  static ServedTable<CoreToolTable> served{"CoreTool", kCoreToolVersion, kOperations};
  return served;
}

}  // namespace verdant
