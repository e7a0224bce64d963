#pragma once
// A table that the host serves: its name, the version it reports and the
// struct of operations, which lives until the process ends.

#include <cstdint>

#include "verd_table.h"

namespace verdant {

template <typename Table>
constexpr VerdTableHeader TableHeaderFor() {
  return VerdTableHeader{sizeof(Table), VerdTableKind::kStruct};
}

template <typename Table>
struct ServedTable {
  const char* name;
  std::uint32_t version;
  Table table;

  const VerdTableHeader* header() const { return TableHeaderOf(&table); }
};

/// Offers a table to plug-ins under a name (defined by the table registry).
void ServeTable(const char* name, std::uint32_t version, const VerdTableHeader* table);

}  // namespace verdant
