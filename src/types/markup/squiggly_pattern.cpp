/*
 * Builds the two document objects that a squiggly fill needs: a tiling pattern that holds the
 * wave's shape, and a colour space that says how the colour given with the fill is to be read.
 * CPDSquiggly makes one of each per appearance and shares them among its quads. The cell text, the
 * cell size and the steps describe the same drawing and must be changed together.
 */
#include "types/markup/squiggly_pattern.h"

#include <string_view>

#include "core/files/owned_host_stream.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/objects/zil_entries.h"
#include "verd_geometry.h"

namespace vidadi {

namespace {

// The line climbs from (0, 1) to (5, 11) and falls to (10, 1), where the next cell's line begins.
// At width 1 with round caps and joins it covers 0.5 to 11.5 in height, which stays inside the 12
// units of the cell.
constexpr std::string_view kWaveCell = "q 1 i  1 J 1 j 1 w 10 M []0 d 0 1 m 5 11 l 10 1 l S Q ";
constexpr std::int32_t kTilingPattern = 1;
// A pattern of this paint type must not set colours in its own content; the colour comes with each
// fill.
constexpr std::int32_t kUncoloured = 2;
constexpr std::int32_t kFastTiling = 3;
constexpr std::int32_t kCellWidth = 10;
constexpr std::int32_t kCellHeight = 12;
// One unit between rows: a band one cell high shows a single wave.
constexpr std::int32_t kRowStep = 13;

const ZilTable& Zil() { return *gHost.zil.table; }

}  // namespace

ZilObj NewSquigglyPattern(ZilDoc doc) {
  // Both the memory stream's size and the length given to NewStream come from kWaveCell, so an
  // edit to the text needs no count changed by hand.
  const CHostStream source(gHost.support->OpenMemoryStream(kWaveCell.data(), kWaveCell.size()));
  const ZilObj pattern =
      Zil().NewStream(doc, source.get(), 0, true, Zil().NewNull(), Zil().NewNull(),
                      static_cast<std::int64_t>(kWaveCell.size()));
  Zil().DictPut(pattern, pdf_names::gType.Get(),
                Zil().NewName(doc, false, pdf_names::gPattern.Get()));
  Zil().DictPut(pattern, pdf_names::gPatternType.Get(),
                Zil().NewInteger(doc, false, kTilingPattern));
  Zil().DictPut(pattern, pdf_names::gPaintType.Get(), Zil().NewInteger(doc, false, kUncoloured));
  Zil().DictPut(pattern, pdf_names::gTilingType.Get(), Zil().NewInteger(doc, false, kFastTiling));
  // The step equals the cell's width, which lets neighbouring zig-zags join without a gap.
  Zil().DictPut(pattern, pdf_names::gXStep.Get(), Zil().NewInteger(doc, false, kCellWidth));
  Zil().DictPut(pattern, pdf_names::gYStep.Get(), Zil().NewInteger(doc, false, kRowStep));
  // FixedRect takes left, top, right, bottom, so this box spans 0 to 10 across and 0 to 12
  // upwards.
  WriteRectEntry(
      doc, pattern, pdf_names::gBBox.Get(),
      FixedRect{Fixed{}, Fixed::FromInt(kCellHeight), Fixed::FromInt(kCellWidth), Fixed{}});
  const ZilObj resources = GetZilDictEntry(pattern, pdf_names::gResources.Get(), false);
  const ZilObj procSet = Zil().NewArray(doc, false, 1);
  Zil().ArrayPut(procSet, 0, Zil().NewName(doc, false, pdf_names::gPDF.Get()));
  Zil().DictPut(resources, pdf_names::gProcSet.Get(), procSet);
  return pattern;
}

ZilObj NewPatternColorSpace(ZilDoc doc, SXAtom base) {
  // Being indirect, the array can be referred to from each quad's wave form instead of being
  // repeated there.
  const ZilObj space = Zil().NewArray(doc, true, 2);
  Zil().ArrayPut(space, 0, Zil().NewName(doc, false, pdf_names::gPattern.Get()));
  Zil().ArrayPut(space, 1, Zil().NewName(doc, false, base));
  return space;
}

}  // namespace vidadi
