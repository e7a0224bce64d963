// The host's "PDSysFont" table.
#include "font_ops.h"
#include "pdsysfont_table.h"
#include "served_table.h"

namespace verdant {

namespace {

// The operations, in the order the struct declares them.
const PDSysFontTable kOperations = {
    .header = TableHeaderFor<PDSysFontTable>(),

    .EnumerateFonts = &fonts::EnumerateFonts,
    .GetAttributes = &fonts::GetAttributes,
    .NameAtom = &fonts::NameAtom,
    .AcquirePlatformData = &fonts::AcquirePlatformData,
    .ReleasePlatformData = &fonts::ReleasePlatformData,
    .StandardGlyphWidth = &fonts::StandardGlyphWidth,
};

}  // namespace

ServedTable<PDSysFontTable>& PDSysFontServed() {
  static ServedTable<PDSysFontTable> served{"PDSysFont", kPDSysFontVersion, kOperations};
  return served;
}

}  // namespace verdant
