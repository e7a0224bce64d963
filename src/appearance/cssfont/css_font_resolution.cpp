// How a CSS font record finds a font of its resource dictionary: by its
// families, by a standard font of its script or generic family, or among the
// fonts the document's form already has.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "appearance/cssfont/css_font_data.h"
#include "appearance/cssfont/document_font_catalogue.h"
#include "appearance/fonts/font_resources.h"
#include "appearance/fonts/font_style_keys.h"
#include "appearance/richtext/css_names.h"
#include "core/fonts/standard_fonts.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "verd_font_types.h"

namespace vidadi {

namespace {

constexpr std::int32_t kBoldWeight = 700;

const ZilTable& Zil() { return *gHost.zil.table; }

/// Ends a page-content font made over a dictionary.
class PageContentFont {
 public:
  explicit PageContentFont(ZilObj dict) : font_(gHost.pdfEditWrite->FontFromObject(dict)) {}
  ~PageContentFont() { gHost.pdfEditRead->ReleaseFont(font_); }
  // Not copyable, because two owners would release the same font twice.
  PageContentFont(const PageContentFont&) = delete;
  PageContentFont& operator=(const PageContentFont&) = delete;
  PDEFont get() const { return font_; }

 private:
  PDEFont font_;
};

FontStyleAttributes AttributesOf(PDEFont font, std::uint32_t flags) {
  FontStyleAttributes attributes{};
  // The size is filled in before the call, so the host gets it along with the empty record.
  attributes.size = sizeof attributes;
  gHost.coreTool->GetFontAttributes(font, &attributes, flags);
  return attributes;
}

struct StretchName {
  const char* host;
  const char* css;
};
// Pairs the host's stretch names with their CSS spelling. MatchFont keeps "normal" for a name that
// has no row here.
constexpr StretchName kStretches[] = {
    {"UltraCondensed", "ultra-condensed"},
    {"ExtraCondensed", "extra-condensed"},
    {"Condensed", "condensed"},
    {"SemiCondensed", "semi-condensed"},
    {"SemiExpanded", "semi-expanded"},
    {"Expanded", "expanded"},
    {"ExtraExpanded", "extra-expanded"},
    {"UltraExpanded", "ultra-expanded"},
};

/// One member of a standard family by weight and style.
struct StandardFamily {
  const char* regular;
  const char* italic;
  const char* bold;
  const char* boldItalic;
};
constexpr StandardFamily kCourier{"Cour", "CoOb", "CoBo", "CoBO"};
constexpr StandardFamily kTimes{"TiRo", "TiIt", "TiBo", "TiBI"};
constexpr StandardFamily kHelvetica{"Helv", "HeOb", "HeBo", "HeBO"};

struct ScriptFont {
  std::int32_t script;
  const char* resource;
};
// Scripts with a standard font of their own. A script without a row takes its font from the
// generic family in ChooseStandardFont.
constexpr ScriptFont kScriptFonts[] = {{1, "KaGo"}, {2, "MHei"}, {3, "HySm"}, {25, "STSo"}};
// Has to list each script of kScriptFonts besides 0: ResolveResourceFont tries ChooseStandardFont
// just for the scripts named here.
constexpr std::int32_t kStandardScripts[] = {0, 1, 2, 3, 25};

SXAtom Member(const StandardFamily& family, const CSSFontData& record) {
  // Any weight from 700 up is bold, so 600 takes the regular member and 900 the bold one. Weight
  // 700 in italic from kTimes gives "TiBI".
  const bool bold = record.weight >= kBoldWeight;
  const bool italic = record.style == css_names::gItalic.Get();
  const char* name =
      bold ? (italic ? family.boldItalic : family.bold) : (italic ? family.italic : family.regular);
  return gHost.core->InternAtom(name);
}

struct MatchWalk {
  CSSFontData* record;
};

bool TakeResourceFont(CSSFontData& record, SXAtom key, const FontStyleAttributes& attributes) {
  // The weight has to be the same number, with no nearest match: a wanted 600 does not take a font
  // of 700.
  if (record.weight != attributes.weight) return false;
  if ((record.style == css_names::gItalic.Get()) != (attributes.italic != 0)) return false;
  for (CSSFontData::FamilyEntry& entry : record.families) {
    // An entry already filled is passed over, so the first fitting font keeps its place. Each call
    // fills at most one entry; a family listed twice needs a second fitting font for its second
    // entry.
    if (entry.family != attributes.family || entry.resourceFont != kNullAtom) continue;
    entry.resourceFont = key;
    record.unmatched = false;
    return true;
  }
  return false;
}

bool MatchResourceFontProc(ZilObj key, ZilObj value, void* data) {
  CSSFontData& record = *static_cast<MatchWalk*>(data)->record;
  // Font entries that are not dictionaries are skipped, and true lets the walk go on.
  if (Zil().ObjectType(value) != kZilDict) return true;
  const PageContentFont font(value);
  if (!gHost.pdfEditRead->FontIsEmbedded(font.get()) &&
      (!record.useNonEmbeddable || !record.useSymbolicNonEmbeddable))
    return false;
  // The result is ignored on purpose of the walk: after a match the remaining fonts may still
  // serve other families.
  TakeResourceFont(record, Zil().NameValue(key), AttributesOf(font.get(), 0));
  return true;
}

}  // namespace

void CSSFontData::MatchFont(ZilObj fontDict) {
  const PageContentFont font(fontDict);
  // Kept ahead of AttributesOf, so that the attributes are read after the dictionary's style keys
  // have been seen to.
  EnsureFontDescriptorStyleKeys(fontDict);
  const FontStyleAttributes attributes = AttributesOf(font.get(), 0);
  weight = attributes.weight;
  style = attributes.italic != 0 ? css_names::gItalic.Get() : css_names::gNormal.Get();
  script = attributes.script;
  genericFamily = kNullAtom;  // the host's records name no generic family
  genericUnknown = true;
  stretch = css_names::gNormal.Get();
  // A font without a stretch gives a null pointer, which the loop tests before comparing, and the
  // stretch stays "normal".
  const char* hostStretch =
      attributes.stretch == kNullAtom ? nullptr : gHost.core->AtomText(attributes.stretch);
  for (const StretchName& name : kStretches)
    if (hostStretch && std::string(hostStretch) == name.host)
      stretch = gHost.core->InternAtom(name.css);
  // The font's own family replaces the whole list. Its resource font is left open for
  // MatchFamiliesToResources to fill.
  families.clear();
  families.push_back({attributes.family, kNullAtom});
}

bool CSSFontData::MatchFamiliesToResources() {
  const ZilObj fonts = Zil().DictGet(resources, pdf_names::gFont.Get());
  ZilObj dict = fonts;
  // Resources without a font dictionary get an empty one, so the walk has something to enumerate.
  // The resources are thereby changed even when no font matches.
  if (Zil().ObjectType(dict) != kZilDict) {
    dict = Zil().NewDict(Zil().DocOfObject(resources), false, 0);
    Zil().DictPut(resources, pdf_names::gFont.Get(), dict);
  }
  MatchWalk walk{this};
  Zil().Enumerate(dict, MatchResourceFontProc, &walk);
  // The walk reports through the record: TakeResourceFont clears this flag when it fills an entry.
  return !unmatched;
}

bool CSSFontData::ChooseStandardFont() {
  SXAtom name = kNullAtom;
  // The script goes before the generic family: script 1 gives "KaGo" even for a monospace record,
  // and weight and style play no part in that choice.
  for (const ScriptFont& row : kScriptFonts)
    if (row.script == script) name = gHost.core->InternAtom(row.resource);
  if (name == kNullAtom) {
    if (genericFamily == css_names::gMonospace.Get()) {
      name = Member(kCourier, *this);
    } else if (genericFamily == css_names::gSerif.Get() ||
               genericFamily == css_names::gFantasy.Get() ||
               genericFamily == css_names::gCursive.Get()) {
      name = Member(kTimes, *this);
    } else if (genericFamily == pdf_names::gSymbol.Get()) {
      name = pdf_names::gSymb.Get();
    } else {
      // Takes in sans-serif as well as a record with no generic family.
      name = Member(kHelvetica, *this);
    }
  }
  // One candidate of several: a standard font that cannot be made (no fonts for its script) is no
  // choice, and the next is tried.
  const ZilObj font = Guarded(ZilObj{}, [&] { return GetFontResource(resources, name); });
  // An error inside GetFontResource arrives here as an empty object and is turned down like any
  // other non-dictionary. fallbackResourceFont changes only after this test, so a failed try
  // leaves the earlier value.
  if (Zil().ObjectType(font) != kZilDict) return false;
  fallbackResourceFont = name;
  return true;
}

// Tries the sources in a fixed order, each one only when those before it gave nothing: a standard
// font of the script, a font of that script from the document's catalogue, then a Helvetica member
// if the caller allows it.
SXAtom CSSFontData::ResolveResourceFont(bool allowFallback) {
  if (std::find(std::begin(kStandardScripts), std::end(kStandardScripts), script) !=
      std::end(kStandardScripts)) {
    // Set by MatchFont, which learns no generic family from the host. It is settled before
    // ChooseStandardFont reads genericFamily, so a Roman font matched at weight 700 leads to
    // "HeBo".
    if (genericUnknown) {
      genericFamily = css_names::gSansSerif.Get();
      genericUnknown = false;
    }
    if (ChooseStandardFont()) return GetResourceFontName();
  }
  const SXAtom found = FindCatalogueFontOfScript(Zil().DocOfObject(resources), script);
  if (found != kNullAtom) {
    fallbackResourceFont = found;
    return GetResourceFontName();
  }
  // Leaves before the fallback is written, so the record's fallbackResourceFont stays as it was.
  if (!allowFallback) return kNullAtom;
  // Only the name is recorded at this point; unlike ChooseStandardFont, this step does not call
  // GetFontResource.
  fallbackResourceFont = Member(kHelvetica, *this);
  return GetResourceFontName();
}

}  // namespace vidadi
