#pragma once
// The tables the plug-in exports: "COMMENTS", "SOAP" and "JSZDM".
//
// Export creates their servers; each table is built on its first request
// at version 0x10000, and the same table answers every later request.

#include <cstdint>
#include <span>

#include "verd_table.h"

namespace vidadi {

/// A procedure of a feature in one selector of an exported table.
struct SelectorFill {
  std::uint32_t selector;
  VerdProc proc;
};

/// The export-tables life-cycle callback.
bool ExportHostTables();

/// The providers the servers call (server, requested version).
const VerdTableHeader* ProvideCommentsTable(VerdTableServer server, std::uint32_t version);
const VerdTableHeader* ProvideSoapTable(VerdTableServer server, std::uint32_t version);
const VerdTableHeader* ProvideJSZDMTable(VerdTableServer server, std::uint32_t version);

}  // namespace vidadi
