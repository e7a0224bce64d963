/*
 * Turns a picked border choice into annotation properties and tests whether two choices are equal.
 * ApplyToProperties and Equals hold the steps common to all styles in the base class, while the
 * subclasses supply what differs: the style atom, the stroke entries and the test of kind. The
 * stroke step runs last and works on the same dictionary, so it can keep or correct a width that
 * was there before the style was applied.
 */
#include "appearance/borders/line_style.h"

#include <algorithm>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/host/cached_atom.h"
#include "core/objects/pdf_names.h"
#include "core/text/string_resources.h"
#include "model/props/property_names.h"

namespace vidadi {

namespace {

CachedAtom& gSolidAtom = pdf_names::gS;
CachedAtom& gDashedAtom = pdf_names::gD;
CachedAtom& gIntensityProperty = property_names::gBorderEffectIntensity;
CachedAtom& gEffectStyleProperty = property_names::gBorderEffectStyle;

/// "dash" emptied (made an array first).
CAggArray& EmptyDash(CAgg& props) {
  // The reference points into props, so a caller that appends to it edits the property itself.
  CAggArray& dash = props.EntryByAtom(property_names::gDash.Get()).AsArray();
  dash.Resize(0);
  return dash;
}

/// A border of width 0 would not show the style just picked.
void WidenInvisibleBorder(CAgg& props) {
  const SXAtom width = property_names::gWidth.Get();
  // An absent width stays absent. The test has to come first because EntryByAtom creates a missing
  // entry, which the writes in ApplyToProperties rely on.
  if (!props.HasEntryByAtom(width)) return;
  CAgg& entry = props.EntryByAtom(width);
  // Just an exact 0 is replaced: 0.0 becomes 1.0, while a thin 0.25 stays as it is.
  if (entry.AsDouble() == 0.0) entry = CAgg(1.0);
}

}  // namespace

CLineStyle::CLineStyle(std::int32_t labelIndex, const char* iconName, SXAtom effectStyle,
                       Fixed intensity)
    : effectStyle_(effectStyle), intensity_(intensity), iconName_(iconName ? iconName : "") {
  if (labelIndex > 0) label_.LoadLocalizedString(static_cast<StringId>(labelIndex));
}

void CLineStyle::GetLabel(CHostText& out) const {
  if (&out != &label_) out = label_;
}

bool CLineStyle::Equals(const CLineStyle& other) const {
  // The virtual test runs last, after the two plain comparisons. For dashed styles it also
  // compares lengths, so 3,3 and 3,2 with the same effect are not equal.
  return intensity_ == other.intensity_ && effectStyle_ == other.effectStyle_ && IsSameKind(other);
}

void CLineStyle::ApplyToProperties(CAgg& props) const {
  props.EntryByAtom(gIntensityProperty.Get()) = CAgg(intensity_.ToDouble());
  props.EntryByAtom(gEffectStyleProperty.Get()) = CAgg(effectStyle_);
  props.EntryByAtom(property_names::gStyle.Get()) = CAgg(GetBorderStyleAtom());
  WriteStrokeProperties(props);
}

// The fixed "S" effect and zero intensity matter on applying: they overwrite a cloudy effect left
// by an earlier style.
CNoBorderStyle::CNoBorderStyle(std::int32_t labelIndex, const char* iconName)
    : CLineStyle(labelIndex, iconName, gSolidAtom.Get(), Fixed{}) {}

SXAtom CNoBorderStyle::GetBorderStyleAtom() const { return gSolidAtom.Get(); }

bool CNoBorderStyle::IsSameKind(const CLineStyle& other) const {
  return other.GetKind() == LineStyleKind::kNoBorder;
}

void CNoBorderStyle::WriteStrokeProperties(CAgg& props) const {
  EmptyDash(props);
  props.EntryByAtom(property_names::gWidth.Get()) = CAgg(0.0);
}

CSolidStyle::CSolidStyle(std::int32_t labelIndex, const char* iconName, SXAtom effectStyle,
                         Fixed intensity)
    : CLineStyle(labelIndex, iconName, effectStyle, intensity) {}

SXAtom CSolidStyle::GetBorderStyleAtom() const { return gSolidAtom.Get(); }

bool CSolidStyle::IsSameKind(const CLineStyle& other) const {
  return other.GetKind() == LineStyleKind::kSolid;
}

void CSolidStyle::WriteStrokeProperties(CAgg& props) const {
  EmptyDash(props);
  WidenInvisibleBorder(props);
}

CDashedStyle::CDashedStyle(std::int32_t labelIndex, const char* iconName,
                           const CContentStreamWriter::DashPattern& pattern, SXAtom effectStyle,
                           Fixed intensity)
    : CLineStyle(labelIndex, iconName, effectStyle, intensity) {
  // The clamp bounds the copy below: a count of -1 gives an empty pattern, and one above
  // kMaxDashes copies kMaxDashes lengths.
  pattern_.count = std::clamp(pattern.count, 0, CContentStreamWriter::kMaxDashes);
  std::copy_n(pattern.values.begin(), pattern_.count, pattern_.values.begin());
}

CDashedStyle::CDashedStyle(std::int32_t labelIndex, const char* iconName, CAgg& lengths,
                           SXAtom effectStyle, Fixed intensity)
    : CLineStyle(labelIndex, iconName, effectStyle, intensity) {
  CAggArray& numbers = lengths.AsArray();
  // Remembered separately because, once cut, a longer array looks the same as one that just fits.
  overlong_ = numbers.size() > static_cast<std::size_t>(CContentStreamWriter::kMaxDashes);
  pattern_.count = static_cast<std::int32_t>(
      std::min(numbers.size(), static_cast<std::size_t>(CContentStreamWriter::kMaxDashes)));
  for (std::int32_t i = 0; i < pattern_.count; ++i)
    pattern_.values[i] = Fixed::FromDouble(numbers[i].AsDouble());
}

SXAtom CDashedStyle::GetBorderStyleAtom() const { return gDashedAtom.Get(); }

bool CDashedStyle::IsSameKind(const CLineStyle& other) const {
  // The kind first: only a dashed style has a pattern to compare.
  if (other.GetKind() != LineStyleKind::kDashed) return false;
  const auto& dashed = static_cast<const CDashedStyle&>(other);
  // An overlong style is not even equal to itself, since its dropped lengths are unknown here.
  // Equal counts let the comparison below read the same number of entries from both patterns.
  if (overlong_ || dashed.overlong_ || dashed.pattern_.count != pattern_.count) return false;
  return std::equal(pattern_.values.begin(), pattern_.values.begin() + pattern_.count,
                    dashed.pattern_.values.begin());
}

void CDashedStyle::WriteStrokeProperties(CAgg& props) const {
  // Emptying first keeps old lengths from trailing the new ones: two lengths written over an old
  // four leave two.
  CAggArray& dash = EmptyDash(props);
  for (std::int32_t i = 0; i < pattern_.count; ++i)
    dash.PushBack(CAgg(pattern_.values[i].ToDouble()));
  WidenInvisibleBorder(props);
}

}  // namespace vidadi
