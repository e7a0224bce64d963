/*
 * Lists the installed scalable fonts through fontconfig and answers questions about them from one
 * sorted catalogue. The first call of SystemFonts builds it: each fontconfig pattern becomes a
 * record, entries without a PostScript name or a known format drop out, and the rest are sorted
 * and numbered by family. The records stay at fixed addresses, and those addresses are the handles
 * that the searches return. Licence and outline flags are not read up front: SysFontFlags opens
 * the file on the first question and keeps the answer.
 */
#include "host/text/fonts/sys_font_catalog.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>

#include "host/runtime/core/host_errors.h"
#include "host/text/fonts/font_face.h"

#include FT_TYPE1_TABLES_H

namespace verdant {

namespace {

struct PatternCloser {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternCloser>;

std::string StringOf(FcPattern* pattern, const char* object) {
  FcChar8* value = nullptr;
  if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch) return {};
  return reinterpret_cast<const char*>(value);
}

int IntOf(FcPattern* pattern, const char* object, int fallback) {
  int value = fallback;
  // A failed read leaves value alone, so the fallback is what comes back.
  FcPatternGetInteger(pattern, object, 0, &value);
  return value;
}

// fontconfig's weight scale onto CSS weights.
std::int32_t CssWeight(int fcWeight) {
  return static_cast<std::int32_t>(FcWeightToOpenType(fcWeight));
}

std::string StretchName(int fcWidth) {
  struct Step {
    int width;
    const char* name;
  };
  static constexpr Step kSteps[] = {{FC_WIDTH_ULTRACONDENSED, "UltraCondensed"},
                                    {FC_WIDTH_EXTRACONDENSED, "ExtraCondensed"},
                                    {FC_WIDTH_CONDENSED, "Condensed"},
                                    {FC_WIDTH_SEMICONDENSED, "SemiCondensed"},
                                    {FC_WIDTH_NORMAL, "Normal"},
                                    {FC_WIDTH_SEMIEXPANDED, "SemiExpanded"},
                                    {FC_WIDTH_EXPANDED, "Expanded"},
                                    {FC_WIDTH_EXTRAEXPANDED, "ExtraExpanded"},
                                    {FC_WIDTH_ULTRAEXPANDED, "UltraExpanded"}};
  for (const Step& step : kSteps) {
    // The steps rise, so a width between two of them takes the wider name: 80 lies above condensed
    // (75) and gives SemiCondensed (87).
    if (fcWidth <= step.width) return step.name;
  }
  return "UltraExpanded";
}

std::int32_t KindOf(const std::string& format, const std::string& file) {
  if (format == "Type 1") return kSysFontKindType1;
  if (format == "CFF") return kSysFontKindOpenTypeCFF;
  if (format == "TrueType") {
    const bool collection = file.size() > 4 && file.ends_with(".ttc");
    return collection ? kSysFontKindTrueTypeCollection : kSysFontKindTrueType;
  }
  return kSysFontKindUnknown;
}

// The ordering of a font that covers one CJK language, for CID use.
std::string CollectionOf(FcPattern* pattern) {
  FcLangSet* langs = nullptr;
  if (FcPatternGetLangSet(pattern, FC_LANG, 0, &langs) != FcResultMatch) return {};
  struct Coverage {
    const char* lang;
    const char* ordering;
  };
  static constexpr Coverage kOrderings[] = {
      {"ja", "Japan1"}, {"zh-tw", "CNS1"}, {"zh-cn", "GB1"}, {"ko", "Korea1"}};
  for (const Coverage& coverage : kOrderings) {
    // Only an exact match counts, so zh-tw and zh-cn stay apart. The first hit decides: a font
    // covering both ja and ko gets Japan1.
    if (FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>(coverage.lang)) == FcLangEqual) {
      return coverage.ordering;
    }
  }
  return {};
}

// Licence and outline checks need the file itself.
std::uint32_t UsabilityFlags(const PDSysFontRec& font) {
  const FontFace face = TryOpenFace(font.file, font.index);
  // A face that cannot be opened or has no outlines gets this flag alone; its licence is not
  // looked at.
  if (!face || !FT_IS_SCALABLE(face.get())) return kSysFontUnusable;
  const FT_UShort fsType = FT_Get_FSType_Flags(face.get());
  // Bitmap-only permission counts as restricted, because embedding the file would carry its
  // outlines.
  const bool restricted = (fsType & FT_FSTYPE_RESTRICTED_LICENSE_EMBEDDING) != 0 ||
                          (fsType & FT_FSTYPE_BITMAP_EMBEDDING_ONLY) != 0;
  return restricted ? kSysFontNotEmbeddable : 0;
}

PDSysFontRec RecordOf(FcPattern* pattern) {
  PDSysFontRec font;
  font.file = StringOf(pattern, FC_FILE);
  font.index = IntOf(pattern, FC_INDEX, 0);
  font.family = StringOf(pattern, FC_FAMILY);
  font.style = StringOf(pattern, FC_STYLE);
  font.postScriptName = StringOf(pattern, FC_POSTSCRIPT_NAME);
  font.kind = KindOf(StringOf(pattern, FC_FONTFORMAT), font.file);
  font.weight = CssWeight(IntOf(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR));
  font.italic = IntOf(pattern, FC_SLANT, FC_SLANT_ROMAN) != FC_SLANT_ROMAN;
  // Takes in character-cell fonts (110) as well as monospaced ones (100), but not dual-width ones
  // (90).
  font.fixedPitch = IntOf(pattern, FC_SPACING, FC_PROPORTIONAL) >= FC_MONO;
  font.stretch = StretchName(IntOf(pattern, FC_WIDTH, FC_WIDTH_NORMAL));
  font.collection = CollectionOf(pattern);
  return font;
}

struct Catalog {
  // Holds each record on the heap, so sorting moves pointers and the handles stay valid; fonts
  // lists the same records in the same order.
  std::vector<std::unique_ptr<PDSysFontRec>> owned;
  std::vector<PDSysFontRec*> fonts;
};

Catalog BuildCatalog() {
  if (FcInit() == FcFalse) RaiseError(kErrGeneral, "fontconfig cannot read its configuration");
  // No FcFini at exit: Qt and Poppler may still hold fontconfig's caches
  // then, and fontconfig aborts on them. The leak checker knows its blocks.
  Pattern pattern(FcPatternCreate());
  FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
  // Has to name each property that RecordOf reads, as one left out would come back empty or as its
  // fallback.
  FcObjectSet* objects =
      FcObjectSetBuild(FC_FILE, FC_INDEX, FC_FAMILY, FC_STYLE, FC_POSTSCRIPT_NAME, FC_FONTFORMAT,
                       FC_WEIGHT, FC_SLANT, FC_SPACING, FC_WIDTH, FC_LANG, nullptr);
  FcFontSet* set = FcFontList(nullptr, pattern.get(), objects);
  FcObjectSetDestroy(objects);
  Catalog catalog;
  if (set == nullptr) return catalog;
  for (int i = 0; i < set->nfont; ++i) {
    PDSysFontRec font = RecordOf(set->fonts[i]);
    if (font.postScriptName.empty() || font.kind == kSysFontKindUnknown) continue;
    catalog.owned.push_back(std::make_unique<PDSysFontRec>(std::move(font)));
  }
  FcFontSetDestroy(set);
  // A Type 1 file ranks after the OpenType file of the same face.
  const auto rank = [](const PDSysFontRec& font) { return font.kind == kSysFontKindType1 ? 1 : 0; };
  // File and index break ties, so the order does not depend on how fontconfig lists the files, and
  // a search by name meets the OpenType file first.
  std::ranges::sort(catalog.owned, [&](const auto& a, const auto& b) {
    return std::make_tuple(std::cref(a->postScriptName), rank(*a), std::cref(a->file), a->index) <
           std::make_tuple(std::cref(b->postScriptName), rank(*b), std::cref(b->file), b->index);
  });
  std::map<std::string, std::uint32_t> familyIds;
  for (const auto& font : catalog.owned) {
    // Ids start at 1 in the order families first appear. A family seen before keeps its id, as
    // emplace then adds nothing: families A, B, A give 1, 2, 1.
    const auto [entry, added] =
        familyIds.emplace(font->family, static_cast<std::uint32_t>(familyIds.size() + 1));
    font->familyId = entry->second;
    catalog.fonts.push_back(font.get());
  }
  return catalog;
}

}  // namespace

const std::vector<PDSysFontRec*>& SystemFonts() {
  static const Catalog catalog = BuildCatalog();
  return catalog.fonts;
}

std::uint32_t SysFontFlags(const PDSysFontRec& font) {
  static std::mutex reading;
  // Held while the file is read, so threads asking together read it once. A stored 0 differs from
  // an unset value, so a face without restrictions is not read again.
  const std::lock_guard hold(reading);
  if (!font.flags) font.flags = UsabilityFlags(font);
  return *font.flags;
}

const PDSysFontRec& SysFontOf(PDSysFont font, const char* operation) {
  if (font == nullptr) RaiseError(kErrBadParameter, std::string(operation) + ": no system font");
  return *font;
}

PDSysFont FindSysFontByPostScriptName(const std::string& name) {
  for (PDSysFontRec* font : SystemFonts()) {
    if (font->postScriptName == name) return font;
  }
  return nullptr;
}

PDSysFont MatchSysFont(const std::string& family, bool bold, bool italic) {
  Pattern pattern(FcPatternCreate());
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  // Both substitutions have to run before FcFontMatch: the first applies the configured aliases,
  // the second fills in what the pattern leaves open.
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  Pattern match(FcFontMatch(nullptr, pattern.get(), &result));
  if (!match) return nullptr;
  const std::string file = StringOf(match.get(), FC_FILE);
  const int index = IntOf(match.get(), FC_INDEX, 0);
  // The match is turned back into the catalogue's own record, so the same face gives the same
  // handle; a file the catalogue skipped gives null.
  for (PDSysFontRec* font : SystemFonts()) {
    if (font->file == file && font->index == index) return font;
  }
  return nullptr;
}

}  // namespace verdant
