/*
 * Finds or builds the font dictionary that a resource name stands for. GetFontResource answers an
 * existing entry and otherwise goes to CreateFontResource, which writes a standard font by name
 * alone or has a system font turned into a dictionary. A finished font is put into the "Font"
 * dictionary last, so a failed attempt leaves no partial entry under the name. Most failures end
 * as a warning and the null object, but the errors about a language's missing fonts are raised
 * again for the caller.
 */
#include "appearance/fonts/font_resources.h"

#include <cstring>
#include <string>

#include "appearance/fonts/code_page_resources.h"
#include "appearance/fonts/font_style_keys.h"
#include "core/fonts/standard_fonts.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/objects/zil_entries.h"
#include "core/warnings/warning_channel.h"

namespace vidadi {

namespace {

// A CJK font fills all six: Type, Name, BaseFont, Subtype, Encoding and DescendantFonts.
constexpr std::int32_t kStandardFontCapacity = 6;
constexpr const char* kCodePagePrefix = "WinCP";
// The font dictionary's own Flags lose this bit when a code page is given.
constexpr std::int64_t kCodePageClearedFlag = 0x40;

const ZilTable& Zil() { return *gHost.zil.table; }

ZilObj Name(ZilDoc doc, SXAtom atom) { return Zil().NewName(doc, false, atom); }

// The Unicode CMap name written as a standard CJK font's /Encoding.
const char* CJKEncodingOf(StandardFontKind kind) {
  switch (kind) {
    case StandardFontKind::kJapanese:
      return "UniJIS-UCS2-H";
    case StandardFontKind::kTraditionalChinese:
      return "UniCNS-UTF16-H";
    case StandardFontKind::kSimplifiedChinese:
      return "UniGB-UCS2-H";
    case StandardFontKind::kKorean:
      return "UniKS-UCS2-H";
    // Null also tells CreateStandardFont that the font is not a CJK one.
    default:
      return nullptr;
  }
}

// Builds the dictionary without storing it under the name; CreateFontResource does that once it
// has a result. The kind decides the entries: Latin fonts are Type1 with the shared
// PDFDocEncoding, symbolic ones are Type1 without an Encoding and so keep their built-in one, and
// CJK fonts are Type0 with a CMap name and a descendant font.
ZilObj CreateStandardFont(ZilObj resources, SXAtom name, SXAtom baseFont, StandardFontKind kind) {
  // The null object is this call's failure: the caller adds no font of that name.
  return Guarded(Zil().NewNull(), WarnOnError("add the font to the appearance", ""), [&] {
    const ZilDoc doc = Zil().DocOfObject(resources);
    const ZilObj font = Zil().NewDict(doc, true, kStandardFontCapacity);
    Zil().DictPut(font, pdf_names::gType.Get(), Name(doc, pdf_names::gFont.Get()));
    Zil().DictPut(font, pdf_names::gName.Get(), Name(doc, name));
    Zil().DictPut(font, pdf_names::gBaseFont.Get(), Name(doc, baseFont));
    if (kind == StandardFontKind::kLatin || kind == StandardFontKind::kSymbolic) {
      Zil().DictPut(font, pdf_names::gSubtype.Get(), Name(doc, pdf_names::gType1.Get()));
    }
    if (kind == StandardFontKind::kLatin) {
      Zil().DictPut(font, pdf_names::gEncoding.Get(),
                    GetCodePageEncoding(resources, pdf_names::gPDFDocEncoding.Get()));
    }
    if (const char* cmap = CJKEncodingOf(kind)) {
      Zil().DictPut(font, pdf_names::gSubtype.Get(), Name(doc, pdf_names::gType0.Get()));
      Zil().DictPut(font, pdf_names::gEncoding.Get(), Name(doc, gHost.core->InternAtom(cmap)));
      Zil().DictPut(font, pdf_names::gDescendantFonts.Get(),
                    BuildCIDDescendantFont(resources, baseFont));
    }
    return font;
  });
}

struct NameMatch {
  SXAtom name;
  PDSysFont found = nullptr;
};

// Atoms are compared, so the name must match exactly. Returning false stops the enumeration at the
// first hit.
bool MatchSysFontByNameProc(PDSysFont font, void* clientData) {
  auto& match = *static_cast<NameMatch*>(clientData);
  if (gHost.pdSysFont->NameAtom(font) != match.name) return true;
  match.found = font;
  return false;
}

// Gives the font its code page: shared Encoding and ToUnicode, and widths
// measured for the code page's characters.
void ApplyCodePage(ZilObj resources, ZilObj font, SXAtom codePage) {
  // A font without its code-page tables still draws; only copying its text may suffer.
  Guarded(0, WarnOnError("add the font's code-page tables", ""), [&] {
    const ZilDoc doc = Zil().DocOfObject(font);
    const ZilObj toUnicode = GetToUnicodeCMap(resources, codePage);
    // Flags and ToUnicode change together: with no CMap to add, the font's Flags stay as they
    // were.
    if (Zil().ObjectType(toUnicode) != kZilNull) {
      const ZilObj flags = Zil().DictGet(font, pdf_names::gFlags.Get());
      // A missing or non-integer Flags entry counts as 0, and 0 is then written.
      const std::int64_t old =
          Zil().ObjectType(flags) == kZilInteger ? Zil().IntegerValue(flags) : 0;
      Zil().DictPut(font, pdf_names::gFlags.Get(),
                    Zil().NewInteger(doc, false, old & ~kCodePageClearedFlag));
      Zil().DictPut(font, pdf_names::gToUnicode.Get(), toUnicode);
    }
    const ZilObj encoding = GetCodePageEncoding(resources, codePage);
    if (Zil().ObjectType(encoding) != kZilNull) {
      Zil().DictPut(font, pdf_names::gEncoding.Get(), encoding);
      const char* text = gHost.core->AtomText(codePage);
      std::uint16_t unicodes[256] = {};
      // Skips the five letters of the prefix, so "WinCP1251" is read as 1251. These are the host's
      // plain values, without the adjustments of UnicodesOf.
      gHost.coreTool->CodePageUnicodes(std::atoi(text + std::strlen(kCodePagePrefix)), unicodes);
      // The array holds one value for each single-byte code, which does not fit the codes of a
      // Type0 font.
      if (gHost.pdModel->FontSubtype(font) != pdf_names::gType0.Get()) {
        gHost.pdfEditWrite->SetFontCodeUnicodes(font, unicodes);
      }
    }
    return 0;
  });
}

bool IsCollectionError(std::int32_t code) {
  // Relies on the four error constants being consecutive, with Simplified Chinese lowest and
  // Japanese highest; a new one outside those bounds would be reported as a plain warning.
  return code >= kErrSimplifiedChineseFontsMissing && code <= kErrJapaneseFontsMissing;
}

ZilObj CreateSystemFontResource(ZilObj resources, ZilObj fonts, SXAtom name) {
  if (!IsPresent(gHost.pdSysFont) || !IsPresent(gHost.pdfEditWrite) ||
      !IsPresent(gHost.pdfEditRead)) {
    return Zil().NewNull();
  }
  const std::string whole = gHost.core->AtomText(name);
  SXAtom fontName = name;
  SXAtom codePage = kNullAtom;
  const std::size_t plus = whole.find('+');
  // "WinCP1251+Arial" splits into the code page "WinCP1251" and the font "Arial". Both the prefix
  // and the plus are needed; a name such as "ABC+Arial" is looked up whole.
  if (whole.starts_with(kCodePagePrefix) && plus != std::string::npos) {
    codePage = gHost.core->InternAtom(whole.substr(0, plus).c_str());
    fontName = gHost.core->InternAtom(whole.substr(plus + 1).c_str());
  }
  ZilObj result = Zil().NewNull();
  // The early returns inside leave the result null with no error, so a font that is not installed
  // gives no warning.
  const std::int32_t error = CatchHostError([&] {
    NameMatch match{fontName};
    gHost.pdSysFont->EnumerateFonts(&MatchSysFontByNameProc, &match);
    if (match.found == nullptr) return;
    const ZilDoc doc = Zil().DocOfObject(resources);
    const ZilObj font = CreateFontFromSysFont(match.found, doc);
    if (Zil().ObjectType(font) == kZilNull) return;
    // The whole resource name goes in, code page included, not the system font's name.
    Zil().DictPut(font, pdf_names::gName.Get(), Name(doc, name));
    FontStyleAttributes attributes{};
    // The host is told the size of the structure, so it must be set before the call.
    attributes.size = sizeof attributes;
    gHost.coreTool->GetSysFontAttributes(match.found, &attributes);
    SetFontDescriptorStyleKeys(font, attributes);
    // Comes before the font is stored. ApplyCodePage handles its own failures, so the font can
    // still be stored without its tables.
    if (codePage != kNullAtom) ApplyCodePage(resources, font, codePage);
    Zil().DictPut(fonts, name, font);
    result = font;
  });
  // Tested before the warning below, so that these errors reach the caller without being reported
  // here as well.
  if (IsCollectionError(error)) Reraise(error);
  // Anything else answers no font, which the caller checks; the reason is said here.
  if (error != 0 && !IsCancelError(error))
    Warn({"add the system font to the appearance", "", ReasonOfHostError(error)});
  return error == 0 ? result : Zil().NewNull();
}

}  // namespace

ZilObj GetFormDefaultResources(ZilDoc doc) {
  const ZilObj root = Zil().DocRoot(doc);
  const ZilObj form = GetZilDictEntry(root, pdf_names::gAcroForm.Get(), true);
  const ZilObj resources = GetZilDictEntry(form, pdf_names::gDR.Get(), false);
  // Called for its effect alone: it makes sure the form has its Fields array.
  GetZilArrayEntry(form, pdf_names::gFields.Get(), true);
  return resources;
}

ZilObj GetFontFromResources(ZilObj resources, SXAtom name) {
  const ZilObj fonts = Zil().DictGet(resources, pdf_names::gFont.Get());
  if (Zil().ObjectType(fonts) != kZilDict) return Zil().NewNull();
  return Zil().DictGet(fonts, name);
}

ZilObj GetFontResource(ZilObj resources, SXAtom name) {
  const ZilObj font = GetFontFromResources(resources, name);
  // An entry of another type counts as absent, and a successful creation replaces it.
  return Zil().ObjectType(font) == kZilDict ? font : CreateFontResource(resources, name);
}

ZilObj CreateFontResource(ZilObj resources, SXAtom name) {
  const ZilObj fonts = GetZilDictEntry(resources, pdf_names::gFont.Get(), false);
  SXAtom baseFont = BaseFontFromResourceName(name);
  // A base font that differs from the name marks a standard short name; the CJK lookup is asked
  // when the two are equal. A name that passes neither test is taken for a system font.
  StandardFontKind kind = GetStandardFontKind(name);
  // The standard CJK fonts are written by name even without their rows:
  // readers bring their own.
  if (baseFont != name || GetCJKStandardFont(name, baseFont, kind)) {
    const ZilObj font = CreateStandardFont(resources, name, baseFont, kind);
    if (Zil().ObjectType(font) != kZilNull) Zil().DictPut(fonts, name, font);
    return font;
  }
  return CreateSystemFontResource(resources, fonts, name);
}

}  // namespace vidadi
