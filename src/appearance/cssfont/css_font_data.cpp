/*
 * Fills a font record from a run's attributes or a property dictionary and prints it as CSS text,
 * to which CSSStyleData adds alignment, colour and decorations. Both readers pass family names
 * through ClassifyFamilies, which parts generic names from real ones, and FormatFontText prints
 * the real ones first. The readers append to the family list without emptying it, so a second read
 * on the same record adds to the first. Resource fonts start out as kNullAtom, and
 * GetResourceFontName reports what has been filled in since.
 */
#include "appearance/cssfont/css_font_data.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>

#include "appearance/richtext/css_names.h"
#include "core/agg/agg_containers.h"
#include "core/color/color_value_ops.h"
#include "core/host/cached_atom.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/text/text_string.h"
#include "model/props/property_names.h"

namespace vidadi {

namespace {

// Names are atoms, so case matters: "Symbol" is the generic family, "symbol" is not.
CachedAtom gGenericFamilies[] = {CachedAtom{"Symbol"},     CachedAtom{"serif"},
                                 CachedAtom{"sans-serif"}, CachedAtom{"cursive"},
                                 CachedAtom{"monospace"},  CachedAtom{"fantasy"}};

constexpr char kPrefSection[] = "CommonFontPrefs";
constexpr std::int32_t kUTF8Script = 0;  // the host's current script
constexpr std::int32_t kBoldWeight = 700;
constexpr double kJapaneseTextSize = 10.5;
constexpr double kTextSize = 12.0;
constexpr std::int32_t kRGBMax = 255;

bool IsGeneric(SXAtom name) {
  return std::any_of(std::begin(gGenericFamilies), std::end(gGenericFamilies),
                     [&](CachedAtom& generic) { return generic.Get() == name; });
}

std::string AtomString(SXAtom atom) {
  // The null atom and an atom without text both give an empty string, so callers can append the
  // result untested.
  const char* text = atom == kNullAtom ? nullptr : gHost.core->AtomText(atom);
  return text ? text : "";
}

bool ReadPref(const char* key) {
  // True is the answer both without a view table and for an unset preference, so non-embeddable
  // fonts are allowed unless the user turned them off.
  return gHost.verdView ? gHost.verdView->GetPrefBool(kPrefSection, key, true) : true;
}

/// A size with one decimal, whatever the locale.
std::string PointSize(Fixed size) {
  std::array<char, 32> digits{};
  // Gives "12.0pt" for 12 and "10.5pt" for 10.5. std::to_chars writes no terminator, so the string
  // is built up to result.ptr.
  const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), size.ToDouble(),
                                    std::chars_format::fixed, 1);
  return std::string(digits.data(), result.ptr) + "pt";
}

SXText HostTextOf(const std::string& text) {
  return gHost.sxExtra->TextFromSizedScriptBytes(text.data(), text.size(), kUTF8Script);
}

std::int32_t ByteOf(Fixed component) {
  // Scales 0..1 to 0..255 and rounds by adding half a unit before the shift: 0.5 is raw 0x8000,
  // and 32768 * 255 + 32768 = 8388608, which shifted by 16 gives 128. The 64-bit product keeps a
  // component far out of range from overflowing before the clamp.
  const std::int64_t scaled = std::int64_t{component.raw} * kRGBMax + 0x8000;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(scaled >> 16, 0, kRGBMax));
}

}  // namespace

Fixed DefaultTextFontSize() {
  char code[8] = {};
  // Without a view table the code stays an empty string, which does not equal "JPN" and so selects
  // 12.
  if (gHost.verdView) gHost.verdView->GetLanguageCode(code, sizeof code);
  return Fixed::FromDouble(std::strcmp(code, "JPN") == 0 ? kJapaneseTextSize : kTextSize);
}

// The two preferences are read once, here; a later change by the user does not reach a record that
// already exists.
CSSFontData::CSSFontData(ZilObj resourceDict)
    : useNonEmbeddable(ReadPref("UseNonEmbeddable")),
      useSymbolicNonEmbeddable(ReadPref("UseSymbolicNonEmbeddable")),
      resources(resourceDict),
      style(css_names::gNormal.Get()),
      stretch(css_names::gNormal.Get()) {}

// Example: "Arial", "serif", "cursive" leaves "Arial" as the one family and "cursive" as the
// generic one.
void CSSFontData::ClassifyFamilies(const std::vector<SXAtom>& names) {
  bool appended = false;
  for (const SXAtom name : names) {
    if (IsGeneric(name)) {
      genericFamily = name;  // a later generic name replaces an earlier one
      continue;
    }
    families.push_back({name, kNullAtom});
    appended = true;
  }
  // With generic names alone, the first also becomes a family so that the list is not left empty:
  // "serif", "cursive" gives the family "serif" and the generic "cursive".
  if (!appended && !names.empty()) families.push_back({names.front(), kNullAtom});
}

void CSSFontData::SetFromAttributes(RunAttributeRecord& run) {
  weight = RunAttributes::GetFontWeight(run.attributes);
  style = RunAttributes::GetFontStyle(run.attributes);
  stretch = RunAttributes::GetFontStretch(run.attributes);
  const std::vector<SXAtom> names = RunAttributes::GetFontFamilies(run.attributes);
  if (names.empty()) {
    families.push_back({pdf_names::gHelvetica.Get(), kNullAtom});
  } else {
    ClassifyFamilies(names);
  }
  // Replaces the Roman starting value. ResolveResourceFont does not count "any" among its standard
  // scripts, so such a record goes straight to the catalogue search.
  script = kCSSScriptAny;
}

void CSSFontData::SetFromProperties(const CAgg& properties) {
  // The accessors used below need a value that can be changed, and the caller's dictionary is
  // const, so the reads go through a copy.
  CAgg copy = properties;
  const auto read = [&](CachedAtom& key) -> CAgg* {
    // Anything but a dictionary counts as having no entries, so the fields fall back to their
    // defaults.
    if (copy.GetKind() != kAggAtomDict || !copy.HasEntryByAtom(key.Get())) return nullptr;
    CAgg& entry = copy.EntryByAtom(key.Get());
    return entry.GetKind() == kAggEmpty ? nullptr : &entry;
  };
  CAgg* value = read(property_names::gFontWeight);
  // A missing entry resets the field to normal and does not keep the earlier value; a missing
  // family entry, by contrast, leaves the list alone.
  weight = value ? value->AsInt() : kNormalFontWeight;
  value = read(property_names::gFontStyle);
  style = value ? value->AsAtom() : css_names::gNormal.Get();
  value = read(property_names::gFontStretch);
  stretch = value ? value->AsAtom() : css_names::gNormal.Get();
  if ((value = read(property_names::gFontFamily)) != nullptr) {
    std::vector<SXAtom> names;
    for (CAgg& name : value->AsArray()) names.push_back(name.AsAtom());
    ClassifyFamilies(names);
  }
  script = kCSSScriptAny;
}

// Example: italic, weight 700, family "Arial", generic "sans-serif" and size 12 print as "font:
// italic bold Arial,sans-serif 12.0pt".
std::string CSSFontData::FormatFontText(Fixed size) const {
  std::string text = "font: ";
  if (style == css_names::gItalic.Get()) text += "italic ";
  if (weight == kBoldWeight) {
    text += "bold ";
  } else if (weight != kNormalFontWeight) {
    // Only the round CSS weights are printed as numbers: 300 gives "300 ", while 650 adds just a
    // space.
    const bool named = weight >= 100 && weight <= 900 && weight % 100 == 0;
    text += named ? std::to_string(weight) + " " : " ";
  }
  bool first = true;
  for (const FamilyEntry& entry : families) {
    if (!first) text += ",";
    first = false;
    const std::string name = AtomString(entry.family);
    // A name with a space is quoted so that it stays one family, as in 'Times New Roman'.
    text += name.find(' ') != std::string::npos ? "'" + name + "'" : name;
  }
  // A family the host could not name is left out rather than printed as junk.
  if (genericFamily != kNullAtom && genericFamily != SXAtom{0}) {
    if (!first) text += ",";
    text += AtomString(genericFamily);
  }
  text += " " + PointSize(size.raw == 0 ? DefaultTextFontSize() : size);
  if (stretch != css_names::gNormal.Get()) text += ";font-stretch:" + AtomString(stretch);
  return text;
}

std::vector<SXAtom> CSSFontData::GetFamilyNames() const {
  std::vector<SXAtom> names;
  for (const FamilyEntry& entry : families) names.push_back(entry.family);
  return names;
}

SXAtom CSSFontData::GetResourceFontName() const {
  for (const FamilyEntry& entry : families)
    if (entry.family != kNullAtom && entry.family != SXAtom{0}) return entry.resourceFont;
  return fallbackResourceFont;
}

CSSStyleData::CSSStyleData(ZilObj resourceDict)
    : CSSFontData(resourceDict), color(ColorFromRGB24(0)) {}

void CSSStyleData::SetFromAttributes(RunAttributeRecord& run) {
  CSSFontData::SetFromAttributes(run);
  fontSize = RunAttributes::GetTextSize(run.attributes);
  underline = RunAttributes::GetUnderline(run.attributes);
  lineThrough = RunAttributes::GetStrikethrough(run.attributes);
  alignment = RunAttributes::GetAlignment(run.attributes);
  color = RunAttributes::GetTextColor(run);
}

// Leaves the font itself alone: families, weight, style and stretch keep their values.
void CSSStyleData::SetStyle(const ColorValue& textColor, RunAlignment textAlignment,
                            Decoration decoration, Fixed size) {
  color = textColor;
  alignment = textAlignment;
  underline = decoration.underline;
  lineThrough = decoration.lineThrough;
  fontSize = size;
}

std::string CSSStyleData::FormatStyleText(Fixed size) const {
  // A size of 0 is passed on, and FormatFontText turns it into the default text size.
  std::string text = FormatFontText(size.raw < 0 ? fontSize : size);
  text += "; text-align:";
  text += alignment == kRunAlignRight ? "right" : alignment == kRunAlignCenter ? "center" : "left";
  ColorValue rgb = color;
  // The conversion works on a copy, so the record keeps its own colour space. A colour that cannot
  // be converted prints as black.
  if (!ConvertTo(rgb, kColorRGB)) rgb = ColorFromRGB24(0);
  const std::int32_t packed = rgb.space != kColorRGB ? 0
                                                     : (ByteOf(rgb.components[0]) << 16) |
                                                           (ByteOf(rgb.components[1]) << 8) |
                                                           ByteOf(rgb.components[2]);
  char hex[8];
  // Six digits and the terminator fit the buffer because ByteOf keeps each part within 255. Red 1,
  // green 0.5 and blue 0 print as FF8000.
  std::snprintf(hex, sizeof hex, "%06X", static_cast<unsigned>(packed));
  text += "; color:#";
  text += hex;
  if (underline || lineThrough) {
    text += "; text-decoration:";
    if (underline) text += "underline";
    // The leading space parts it from "underline" when both are set.
    if (lineThrough) text += " line-through";
  }
  text += " ";
  return text;
}

SXText CSSStyleData::FormatStyle(Fixed size) const { return HostTextOf(FormatStyleText(size)); }

}  // namespace vidadi
