#pragma once
// Function tables: how the host and plug-ins offer operations to each other.
//
// A table is a struct of typed function pointers whose first member is a
// VerdTableHeader. The host owns the tables it serves; a table pointer stays
// valid until the process ends. Tables that a plug-in exports are selector
// tables: numbered callbacks that the exporting plug-in fills in.

#include <cstddef>
#include <cstdint>

#include "verd_types.h"

enum class VerdTableKind : std::uint32_t {
  kStruct = 1,     // a struct of named operations
  kSelectors = 2,  // a VerdSelectorTable
};

struct VerdTableHeader {
  std::size_t size;  // sizeof the whole table struct
  VerdTableKind kind;
};

/// A table of numbered callbacks, made by VerdSupport.NewTable. Selector
/// numbers start at 1; slot 0 is unused. An empty selector is null.
struct VerdSelectorTable {
  VerdTableHeader header;
  std::uint32_t count;            // the highest selector number
  const VerdCallback* selectors;  // count + 1 entries, owned by the host
};

/// Views a table pointer as the struct of the table it is known to be.
template <typename Table>
const Table* TableAs(const VerdTableHeader* header) {
  return reinterpret_cast<const Table*>(header);
}
template <typename Table>
const VerdTableHeader* TableHeaderOf(const Table* table) {
  return reinterpret_cast<const VerdTableHeader*>(table);
}

/// The provider of an exported table: called on each import of the table's
/// name, on the main thread. Answers the table for that version or null.
using VerdTableProvider = const VerdTableHeader* (*)(VerdTableServer server, std::uint32_t version);

/// What VerdSupport.TableVersion answers when the host cannot tell.
inline constexpr std::uint32_t kTableVersionUnknown = 0xFFFFFFFFu;
