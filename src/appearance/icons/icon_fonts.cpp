#include "icon_fonts.h"

#include <array>
#include <cstring>

#include "cached_atom.h"
#include "host_tables.h"
#include "zil_entries.h"

namespace vidadi {

namespace {

struct StandardFont {
  const char* shortName;
  const char* baseFont;
  bool japanese;  // a CID-keyed font of the Japanese collection
};

// Bit n of a font set names row n.
constexpr std::array<StandardFont, 16> kFonts{{
    {"TiRo", "Times-Roman", false},
    {"TiIt", "Times-Italic", false},
    {"TiBo", "Times-Bold", false},
    {"TiBI", "Times-BoldItalic", false},
    {"Helv", "Helvetica", false},
    {"HeOb", "Helvetica-Oblique", false},
    {"HeBo", "Helvetica-Bold", false},
    {"HeBO", "Helvetica-BoldOblique", false},
    {"Cour", "Courier", false},
    {"CoOb", "Courier-Oblique", false},
    {"CoBo", "Courier-Bold", false},
    {"CoBO", "Courier-BoldOblique", false},
    {"Symb", "Symbol", false},
    {"ZaDb", "ZapfDingbats", false},
    {"KaGo", "HeiseiKakuGo-W5", true},
    {"KaMi", "HeiseiMin-W3", true},
}};

// Symbol and ZapfDingbats keep their built-in encodings.
constexpr std::size_t kFirstSymbolic = 12;
constexpr std::int64_t kJapaneseSupplement = 2;

CachedAtom gFont("Font");
CachedAtom gProcSet("ProcSet");
CachedAtom gText("Text");
CachedAtom gType("Type");
CachedAtom gSubtype("Subtype");
CachedAtom gType1("Type1");
CachedAtom gType0("Type0");
CachedAtom gCIDFontType0("CIDFontType0");
CachedAtom gBaseFont("BaseFont");
CachedAtom gEncoding("Encoding");
CachedAtom gWinAnsi("WinAnsiEncoding");
CachedAtom gJapaneseCMap("UniJIS-UCS2-H");
CachedAtom gDescendants("DescendantFonts");
CachedAtom gSystemInfo("CIDSystemInfo");
CachedAtom gRegistry("Registry");
CachedAtom gOrdering("Ordering");
CachedAtom gSupplement("Supplement");
CachedAtom gAcroForm("AcroForm");
CachedAtom gDR("DR");

const ZilTable& Zil() { return *gHost.zil.table; }

ZilObj Name(ZilDoc doc, const char* text) {
  return Zil().NewName(doc, false, gHost.core->InternAtom(text));
}

ZilObj String(ZilDoc doc, const char* text) {
  return Zil().NewString(doc, false, text, std::strlen(text));
}

/// The font the document's form resources hold under the short name, or null.
ZilObj FormResourceFont(ZilDoc doc, SXAtom shortName) {
  const ZilObj form = Zil().DictGet(Zil().DocRoot(doc), gAcroForm.Get());
  if (Zil().ObjectType(form) != kZilDict) return Zil().NewNull();
  const ZilObj dr = Zil().DictGet(form, gDR.Get());
  if (Zil().ObjectType(dr) != kZilDict) return Zil().NewNull();
  const ZilObj fonts = Zil().DictGet(dr, gFont.Get());
  if (Zil().ObjectType(fonts) != kZilDict) return Zil().NewNull();
  const ZilObj font = Zil().DictGet(fonts, shortName);
  return Zil().ObjectType(font) == kZilDict ? font : Zil().NewNull();
}

ZilObj NewStandardFont(ZilDoc doc, std::size_t row) {
  const StandardFont& spec = kFonts[row];
  const ZilObj font = Zil().NewDict(doc, true, 5);
  Zil().DictPut(font, gType.Get(), Zil().NewName(doc, false, gFont.Get()));
  Zil().DictPut(font, gBaseFont.Get(), Name(doc, spec.baseFont));
  if (!spec.japanese) {
    Zil().DictPut(font, gSubtype.Get(), Zil().NewName(doc, false, gType1.Get()));
    if (row < kFirstSymbolic)
      Zil().DictPut(font, gEncoding.Get(), Zil().NewName(doc, false, gWinAnsi.Get()));
    return font;
  }
  Zil().DictPut(font, gSubtype.Get(), Zil().NewName(doc, false, gType0.Get()));
  Zil().DictPut(font, gEncoding.Get(), Zil().NewName(doc, false, gJapaneseCMap.Get()));
  const ZilObj info = Zil().NewDict(doc, false, 3);
  Zil().DictPut(info, gRegistry.Get(), String(doc, "Adobe"));
  Zil().DictPut(info, gOrdering.Get(), String(doc, "Japan1"));
  Zil().DictPut(info, gSupplement.Get(), Zil().NewInteger(doc, false, kJapaneseSupplement));
  const ZilObj descendant = Zil().NewDict(doc, true, 4);
  Zil().DictPut(descendant, gType.Get(), Zil().NewName(doc, false, gFont.Get()));
  Zil().DictPut(descendant, gSubtype.Get(), Zil().NewName(doc, false, gCIDFontType0.Get()));
  Zil().DictPut(descendant, gBaseFont.Get(), Name(doc, spec.baseFont));
  Zil().DictPut(descendant, gSystemInfo.Get(), info);
  const ZilObj descendants = Zil().NewArray(doc, false, 1);
  Zil().ArrayPut(descendants, 0, descendant);
  Zil().DictPut(font, gDescendants.Get(), descendants);
  return font;
}

void PutTextProcSet(ZilDoc doc, ZilObj resources) {
  const ZilObj old = Zil().DictGet(resources, gProcSet.Get());
  const ZilObj procSet = Zil().NewArray(doc, false, 2);
  Zil().ArrayPut(procSet, 0, Zil().NewName(doc, false, gText.Get()));
  const std::int32_t count = Zil().ObjectType(old) == kZilArray ? Zil().ElementCount(old) : 0;
  for (std::int32_t i = 0; i < count; ++i) Zil().ArrayPut(procSet, i + 1, Zil().ArrayGet(old, i));
  Zil().DictPut(resources, gProcSet.Get(), procSet);
}

}  // namespace

void AddIconFontResources(ZilDoc doc, ZilObj resources, std::uint32_t fontSet) {
  bool first = true;
  for (std::size_t row = 0; row < kFonts.size(); ++row) {
    if ((fontSet & (1u << row)) == 0) continue;
    if (first) PutTextProcSet(doc, resources);
    first = false;
    const SXAtom shortName = gHost.core->InternAtom(kFonts[row].shortName);
    ZilObj font = FormResourceFont(doc, shortName);
    if (Zil().ObjectType(font) == kZilNull) font = NewStandardFont(doc, row);
    Zil().DictPut(GetZilDictEntry(resources, gFont.Get(), false), shortName, font);
  }
}

}  // namespace vidadi
