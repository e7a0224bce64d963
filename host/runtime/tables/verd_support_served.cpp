// The host's "VerdSupport" table.
#include "served_table.h"
#include "verd_support_table.h"
// ==== includes: memory ====
#include "host_memory.h"
// ==== end includes: memory ====
// ==== includes: tables and selectors ====
#include "table_registry.h"
// ==== end includes: tables and selectors ====
// ==== includes: fixed point ====
// ==== end includes: fixed point ====
// ==== includes: paths, files and streams ====
// ==== end includes: paths, files and streams ====
// ==== includes: resources ====
#include "resource_files.h"
// ==== end includes: resources ====

namespace verdant {

namespace {

// The operations, in the order the struct declares them.
const VerdSupportTable kOperations = {
    .header = TableHeaderFor<VerdSupportTable>(),
    // ==== memory ====
    .Allocate = &AllocateBlock,
    .Reallocate = &ReallocateBlock,
    .Free = &FreeBlock,
    // ==== end memory ====
    // ==== tables and selectors ====
    .IsTablePresent = &IsTablePresent,
    .TableVersion = &TableVersion,
    .NewTableServer = [](SXAtom name, VerdCallback provider, void*,
                         void*) { return NewTableServer(name, provider); },
    .NewTable = &NewSelectorTable,
    .SetTableSelector = [](VerdSelectorTable* table, std::uint32_t selector, VerdCallback callback,
                           std::uint32_t) { SetTableSelector(table, selector, callback); },
    .ReplaceSelector =
        [](const VerdTableHeader* table, std::uint32_t selector, VerdProc proc,
           VerdExtension extension,
           std::uint32_t) { return ReplaceSelector(table, selector, proc, extension); },
    .CallReplaced = &CallReplaced,
    // ==== end tables and selectors ====
    // ==== fixed point ====
    // ==== end fixed point ====
    // ==== paths, files and streams ====
    // ==== end paths, files and streams ====
    // ==== resources ====
    .OpenBundleResourceMap = &OpenResourceMap,
    .CurrentResourceFile = &CurrentResourceFile,
    .UseResourceFile = &UseResourceFile,
    // ==== end resources ====
};

}  // namespace

ServedTable<VerdSupportTable>& VerdSupportServed() {
  static ServedTable<VerdSupportTable> served{"VerdSupport", kVerdSupportVersion, kOperations};
  return served;
}

}  // namespace verdant
