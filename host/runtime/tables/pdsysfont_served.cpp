// The host's "PDSysFont" table.
#include "host/runtime/tables/served_table.h"
#include "pdsysfont_table.h"
// ==== includes: system fonts ====
#include "host/text/fonts/font_ops.h"
// ==== end includes: system fonts ====

namespace verdant {

namespace {

// The operations, in the order the struct declares them.
const PDSysFontTable kOperations = {
    .header = TableHeaderFor<PDSysFontTable>(),

    // ==== system fonts ====
    .EnumerateFonts = &fonts::EnumerateFonts,
    .GetAttributes = &fonts::GetAttributes,
    .NameAtom = &fonts::NameAtom,
    .AcquirePlatformData = &fonts::AcquirePlatformData,
    .ReleasePlatformData = &fonts::ReleasePlatformData,
    // ==== end system fonts ====
    // ==== standard font metrics ====
    .StandardGlyphWidth = &fonts::StandardGlyphWidth,
    // ==== end standard font metrics ====
};

}  // namespace

ServedTable<PDSysFontTable>& PDSysFontServed() {
  static ServedTable<PDSysFontTable> served{"PDSysFont", kPDSysFontVersion, kOperations};
  return served;
}

}  // namespace verdant
