#pragma once
// The table registry: every table the host serves or a plug-in exports.
//
// A struct table is served by name and answers every version up to the one
// it reports. An exported table comes from its server's provider on each
// import. Selectors (of selector tables, or of struct tables through a
// selector map that the served table declares) can be replaced by plug-ins,
// and a replacement can call through to the procedure it replaced.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "verd_table.h"

namespace verdant {

/// A numbered selector of a struct table: the member at `offset` is a
/// function pointer.
struct SelectorSlot {
  std::uint32_t selector;
  std::size_t offset;
};

/// Whether TableVersion tells a table's version or answers "unknown".
enum class VersionReport { kTells, kHides };

/// One served struct table.
struct ServedEntry {
  std::string name;
  std::uint32_t version = 0;
  const VerdTableHeader* table = nullptr;
  std::vector<SelectorSlot> slots;
  VersionReport report = VersionReport::kTells;
};

/// Serves a struct table under a name, replacing one served there before
/// (which is answered).
std::optional<ServedEntry> ServeEntry(ServedEntry entry);
/// Serves a struct table that the host fills (see tables/served_table.h).
void ServeTable(const char* name, std::uint32_t version, const VerdTableHeader* table,
                std::span<const SelectorSlot> selectors = {});
/// Stops serving a name; answers what was served there.
std::optional<ServedEntry> WithdrawTable(std::string_view name);

/// Core.ImportTable: a served table whose version reaches `version`, else
/// what the name's server provides, else null.
const VerdTableHeader* ImportTable(SXAtom name, std::uint32_t version);
/// VerdSupport.IsTablePresent and TableVersion.
bool IsTablePresent(const VerdTableHeader* table);
std::uint32_t TableVersion(const VerdTableHeader* table);

/// Exported tables.
VerdTableServer NewTableServer(SXAtom name, VerdCallback provider);
VerdSelectorTable* NewSelectorTable(VerdTableServer server, std::uint32_t count);
void SetTableSelector(VerdSelectorTable* table, std::uint32_t selector, VerdCallback callback);

/// Selector replacement.
bool ReplaceSelector(const VerdTableHeader* table, std::uint32_t selector, VerdProc proc,
                     VerdExtension extension);
VerdProc CallReplaced(const VerdTableHeader* table, std::uint32_t selector, VerdProc self);

}  // namespace verdant
