// The host's "PDSysFont" table.
#include "host/tables/served_table.h"
#include "host/text/fonts/font_ops.h"
#include "pdsysfont_table.h"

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
