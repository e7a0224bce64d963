#pragma once
// A table that the host serves: its name, the version it reports and the
// struct of operations, which lives until the process ends.

#include <cstdint>
#include <span>

#include "host/runtime/core/table_registry.h"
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
  /// Members that plug-ins may replace by number (VerdSupport.ReplaceSelector).
  std::span<const SelectorSlot> selectors = {};

  const VerdTableHeader* header() const { return TableHeaderOf(&table); }
};

}  // namespace verdant
