/*
 * Reads typed values out of a span's attribute dictionary and compares spans by style or by text.
 * Most getters look an entry up through FindEntry, convert a copy of it and fall back to a default
 * when it is absent or empty. GetTextColor converts in place instead, inside the record's own copy
 * of the attributes. RemoveEmptyEntries and StyleEquals do change the dictionaries they are given,
 * by erasing empty style entries.
 */
#include "appearance/richtext/run_attributes.h"

#include "appearance/richtext/css_names.h"
#include "appearance/richtext/rich_text_keys.h"
#include "core/agg/agg_containers.h"
#include "core/color/color_value_ops.h"
#include "core/host/cached_atom.h"
#include "core/objects/pdf_names.h"

namespace vidadi {

namespace {

CachedAtom& gNormalStretch = pdf_names::gNormal;  // the stretch default is spelled with a capital N

/// A copy of an entry, so that reading converts the copy, not the span.
CAgg EntryCopy(const CAgg& attributes, CachedAtom& key) {
  const CAgg* entry = FindEntry(attributes, key.Get());
  return entry ? *entry : CAgg();
}

SXAtom AtomOr(const CAgg& attributes, CachedAtom& key, SXAtom fallback) {
  CAgg value = EntryCopy(attributes, key);
  if (value.GetKind() == kAggEmpty) return fallback;
  return value.AsAtom();
}

bool BoolOf(const CAgg& attributes, CachedAtom& key) {
  CAgg value = EntryCopy(attributes, key);
  return value.GetKind() != kAggEmpty && value.AsBool();
}

// The entries StyleEquals compares. The text, textFont and the paragraph and line marks are not
// among them, so runs that differ only there count as alike.
CachedAtom* const kStyleKeys[] = {
    &RichTextKeys::fontFamily,  &RichTextKeys::underline, &RichTextKeys::strikethrough,
    &RichTextKeys::superscript, &RichTextKeys::subscript, &RichTextKeys::textSize,
    &RichTextKeys::alignment,   &RichTextKeys::fontStyle, &RichTextKeys::fontWeight,
    &RichTextKeys::fontStretch, &RichTextKeys::textColor,
};

// Differs from the list above in its first key: textFont is here and fontFamily is not, so an
// empty fontFamily entry stays in the dictionary.
CachedAtom* const kEmptiedKeys[] = {
    &RichTextKeys::textFont,    &RichTextKeys::underline, &RichTextKeys::strikethrough,
    &RichTextKeys::superscript, &RichTextKeys::subscript, &RichTextKeys::textSize,
    &RichTextKeys::alignment,   &RichTextKeys::fontStyle, &RichTextKeys::fontWeight,
    &RichTextKeys::fontStretch, &RichTextKeys::textColor,
};

}  // namespace

const CAgg* FindEntry(const CAgg& dict, SXAtom key) {
  if (dict.GetKind() != kAggAtomDict) return nullptr;
  // The cast picks the non-const overload; without it this function would call itself without end.
  return FindEntry(const_cast<CAgg&>(dict), key);
}

CAgg* FindEntry(CAgg& dict, SXAtom key) {
  // Asking another kind of value for its dictionary could convert it, so the kind is tested first.
  if (dict.GetKind() != kAggAtomDict) return nullptr;
  CAggAtomDict& entries = dict.AsAtomDict();
  const auto found = entries.Find(key);
  return found == entries.end() ? nullptr : &found->second;
}

RunAttributeRecord::RunAttributeRecord(const CAgg& source)
    : attributes(source), fallbackColor(ColorFromRGB24(0)) {}

namespace RunAttributes {

SXAtom GetFontStyle(const CAgg& attributes) {
  return AtomOr(attributes, RichTextKeys::fontStyle, css_names::gNormal.Get());
}

std::int32_t GetFontWeight(const CAgg& attributes) {
  CAgg value = EntryCopy(attributes, RichTextKeys::fontWeight);
  const std::int32_t weight = value.GetKind() == kAggEmpty ? 0 : value.AsInt();
  return weight == 0 ? kNormalFontWeight : weight;
}

SXAtom GetFontStretch(const CAgg& attributes) {
  const SXAtom stretch = AtomOr(attributes, RichTextKeys::fontStretch, kNullAtom);
  return stretch == kNullAtom || stretch == SXAtom{0} ? gNormalStretch.Get() : stretch;
}

bool GetUnderline(const CAgg& attributes) { return BoolOf(attributes, RichTextKeys::underline); }

bool GetStrikethrough(const CAgg& attributes) {
  return BoolOf(attributes, RichTextKeys::strikethrough);
}

Fixed GetTextSize(const CAgg& attributes) {
  CAgg value = EntryCopy(attributes, RichTextKeys::textSize);
  if (value.GetKind() == kAggEmpty) return Fixed{};
  return Fixed::FromDouble(value.AsDouble());
}

// An alignment name other than the two tested below reads as left.
RunAlignment GetAlignment(const CAgg& attributes) {
  const SXAtom alignment = AtomOr(attributes, RichTextKeys::alignment, kNullAtom);
  if (alignment == kNullAtom) return kRunAlignLeft;
  if (alignment == css_names::gCenter.Get()) return kRunAlignCenter;
  if (alignment == css_names::gRight.Get()) return kRunAlignRight;
  return kRunAlignLeft;
}

ColorValue GetTextColor(RunAttributeRecord& record) {
  CAgg* stored = FindEntry(record.attributes, RichTextKeys::textColor.Get());
  if (!stored || stored->GetKind() == kAggEmpty) return record.fallbackColor;
  // The reference makes ConvertTo act on the record's own entry, so a second call finds the colour
  // already in RGB.
  ColorValue& color = stored->AsColor();
  ConvertTo(color, kColorRGB);
  return color;
}

// The names keep their stored order; an absent or empty entry gives an empty list.
std::vector<SXAtom> GetFontFamilies(const CAgg& attributes) {
  std::vector<SXAtom> families;
  CAgg value = EntryCopy(attributes, RichTextKeys::fontFamily);
  if (value.GetKind() == kAggEmpty) return families;
  for (CAgg& name : value.AsArray()) families.push_back(name.AsAtom());
  return families;
}

void RemoveEmptyEntries(CAgg& attributes) {
  if (attributes.GetKind() != kAggAtomDict) return;
  CAggAtomDict& entries = attributes.AsAtomDict();
  for (CachedAtom* key : kEmptiedKeys) {
    const auto found = entries.Find(key->Get());
    if (found != entries.end() && found->second.GetKind() == kAggEmpty) entries.Erase(found);
  }
}

// Values are compared as stored, with no defaults filled in: an absent fontWeight counts as an
// empty value, not as the 400 that GetFontWeight would answer.
bool StyleEquals(CAgg& a, CAgg& b) {
  RemoveEmptyEntries(a);
  RemoveEmptyEntries(b);
  static const CAgg kAbsent;
  for (CachedAtom* key : kStyleKeys) {
    const CAgg* left = FindEntry(a, key->Get());
    const CAgg* right = FindEntry(b, key->Get());
    if (!(*(left ? left : &kAbsent) == *(right ? right : &kAbsent))) return false;
  }
  return true;
}

// An absent text is compared as an empty value, so two spans that both lack the entry are equal.
bool TextEquals(const CAgg& a, const CAgg& b) {
  static const CAgg kAbsent;
  const CAgg* left = FindEntry(a, RichTextKeys::text.Get());
  const CAgg* right = FindEntry(b, RichTextKeys::text.Get());
  return *(left ? left : &kAbsent) == *(right ? right : &kAbsent);
}

}  // namespace RunAttributes

ColorValue ColorFromRGB24(std::int32_t rgb) {
  ColorValue color;
  // All bits of -1 are set, so without this test it would come out as white.
  if (rgb == -1) rgb = 0;
  const auto component = [&](int shift) {
    // Scales a byte to the range 0 to 1: 0xFF8000 gives 255/255 = 1, then 128/255, about 0.502,
    // then 0.
    return Fixed::FromDouble(static_cast<double>((rgb >> shift) & 0xFF) / 255.0);
  };
  SetColorValue(color, kColorRGB, component(16), component(8), component(0), Fixed{});
  return color;
}

}  // namespace vidadi
