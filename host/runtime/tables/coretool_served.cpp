// The host's "CoreTool" table.
#include "coretool_table.h"
#include "served_table.h"
// ==== includes: tables ====
#include "host_errors.h"
#include "table_registry.h"
// ==== end includes: tables ====
// ==== includes: script and Unicode conversion ====
#include "script_ops.h"
// ==== end includes: script and Unicode conversion ====
// ==== includes: dates and streams ====
// ==== end includes: dates and streams ====

namespace verdant {

ServedTable<CoreToolTable>& CoreToolServed() {
  static ServedTable<CoreToolTable> served{
      "CoreTool", kCoreToolVersion,
      CoreToolTable{
          .header = TableHeaderFor<CoreToolTable>(),
          // ==== tables ====
          .ImportTable =
              [](SXAtom name, std::uint32_t version) {
                return GuardHostOp([&] { return ImportTable(name, version); });
              },
          // ==== end tables ====
          // ==== script and Unicode conversion ====
          .ScriptToUnicode = &host_scripts::ScriptToUnicode,
          .UnicodeToScript = &host_scripts::UnicodeToScript,
          .ScriptOfUnicode = &host_scripts::ScriptOfUnicode,
          // ==== end script and Unicode conversion ====
          // ==== dates and streams ====
          // ==== end dates and streams ====
      }};
  return served;
}

}  // namespace verdant
