/*
 * Walks the bits of a font set and links the matching form fonts into an icon's resources. The
 * procedure set is extended once, at the first set bit, so an empty font set leaves the resources
 * untouched.
 */
#include "appearance/icons/icon_fonts.h"

#include <array>

#include "appearance/fonts/font_resources.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/objects/zil_entries.h"

namespace vidadi {

namespace {

// Bit n of a font set names the standard font of row n.
constexpr std::array<const char*, 16> kShortNames{"TiRo", "TiIt", "TiBo", "TiBI", "Helv", "HeOb",
                                                  "HeBo", "HeBO", "Cour", "CoOb", "CoBo", "CoBO",
                                                  "Symb", "ZaDb", "KaGo", "KaMi"};

const ZilTable& Zil() { return *gHost.zil.table; }

// Builds a new array instead of changing the old one: [/PDF] becomes [/Text /PDF]. A missing or
// non-array entry counts as empty and gives [/Text].
void PutTextProcSet(ZilDoc doc, ZilObj resources) {
  const ZilObj old = Zil().DictGet(resources, pdf_names::gProcSet.Get());
  const ZilObj procSet = Zil().NewArray(doc, false, 2);
  Zil().ArrayPut(procSet, 0, Zil().NewName(doc, false, pdf_names::gText.Get()));
  const std::int32_t count = Zil().ObjectType(old) == kZilArray ? Zil().ElementCount(old) : 0;
  for (std::int32_t i = 0; i < count; ++i) Zil().ArrayPut(procSet, i + 1, Zil().ArrayGet(old, i));
  Zil().DictPut(resources, pdf_names::gProcSet.Get(), procSet);
}

}  // namespace

void AddIconFontResources(ZilDoc doc, ZilObj resources, std::uint32_t fontSet) {
  bool first = true;
  for (std::size_t row = 0; row < kShortNames.size(); ++row) {
    // For 0x10 the bit of row 4 passes, which is "Helv".
    if ((fontSet & (1u << row)) == 0) continue;
    if (first) PutTextProcSet(doc, resources);
    first = false;
    const SXAtom shortName = gHost.core->InternAtom(kShortNames[row]);
    const ZilObj font = GetFontResource(GetFormDefaultResources(doc), shortName);
    // A null font is left out, though the procedure set has been extended by then.
    if (Zil().ObjectType(font) == kZilNull) continue;
    Zil().DictPut(GetZilDictEntry(resources, pdf_names::gFont.Get(), false), shortName, font);
  }
}

}  // namespace vidadi
