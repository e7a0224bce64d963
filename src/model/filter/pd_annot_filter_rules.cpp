// Leaf and combinator rules of the annotation filter.

#include "model/filter/pd_annot_filter_rules.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/agg/agg_containers.h"
#include "core/color/color_value_ops.h"
#include "core/dates/local_time.h"
#include "core/host/cached_atom.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "model/filter/like_pattern.h"
#include "model/filter/rgb_to_hsv.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "model/props/property_names.h"

namespace vidadi {

namespace {

// The limit is inclusive: dates exactly 604800 seconds apart still count as near, 604801 do not.
constexpr std::int64_t kSecondsPerWeek = 604800;
// Weights that put hue (per degree), saturation and value on one scale.
constexpr float kHueWeight = 2.7777777777777777f;
// Hue differences run to hundreds of degrees while saturation and value stay within 0 to 1, so
// these two need the far larger factors.
constexpr float kSaturationWeight = 250.0f;
constexpr float kValueWeight = 125.0f;
// Taken alone, a distance of 90 is 32.4 degrees of hue, 0.36 of saturation or 0.72 of value.
constexpr std::int32_t kSimilarColorDistance = 90;
// A colour that cannot be made RGB compares as mid grey.
constexpr float kMidGrey = 0.5f;

/// The type group of a subtype for "same kind of comment".
SXAtom TypeGroup(SXAtom subtype) {
  struct Group {
    CachedAtom group;
    std::vector<CachedAtom> members;
  };
  // Built on the first call and kept. No subtype is listed in two groups, so the order of the
  // groups does not affect the result.
  static std::vector<Group> groups = {
      {CachedAtom("Ink"),
       {CachedAtom("Square"), CachedAtom("Circle"), CachedAtom("Line"), CachedAtom("Ink")}},
      {CachedAtom("Icon"), {CachedAtom("Text"), CachedAtom("Sound"), CachedAtom("FileAttachment")}},
      {CachedAtom("Highlight"),
       {CachedAtom("Highlight"), CachedAtom("StrikeOut"), CachedAtom("Underline"),
        CachedAtom("Caret")}},
  };
  for (Group& group : groups)
    for (CachedAtom& member : group.members)
      if (member.Get() == subtype) return group.group.Get();
  // A subtype in no group is a group of its own. This also lets a rule name a group directly:
  // "Icon" is no member of any group, comes back unchanged and so equals the group of "Text".
  return subtype;
}

/// UTF-16 units of a text, up to its terminating zero unit.
std::u16string UnitsOf(const TextString* text) {
  // The units belong to the host text, so they are copied into the result before `host` goes out
  // of scope. A null pointer gives an empty string.
  const CHostText host(text);
  const char16_t* units = gHost.sxExtra->TextUnicode(host.get());
  return units != nullptr ? std::u16string(units) : std::u16string();
}

// Takes the colour by value because the conversion works on it in place; the caller's colour stays
// as it was.
void ToRGB(ColorValue color, float rgb[3]) {
  if (!ConvertTo(color, kColorRGB) || color.space != kColorRGB) {
    rgb[0] = rgb[1] = rgb[2] = kMidGrey;
    return;
  }
  for (int i = 0; i < 3; ++i) rgb[i] = gHost.support->FixedToFloat(color.components[i]);
}

// Weighted distance in HSV space, negative when the annotation's hue is the smaller one. Pure red
// against half-bright red differs only in value: 0.5 * 125 = 62.5, returned as 62. Red against a
// yellow rule is 60 degrees of hue, returned as -166.
std::int32_t ColorDistance(const ColorValue& annotColor, const ColorValue& ruleColor) {
  float a[3], r[3];
  ToRGB(annotColor, a);
  ToRGB(ruleColor, r);
  const HSV ha = RGBToHSV(a[0], a[1], a[2]);
  const HSV hr = RGBToHSV(r[0], r[1], r[2]);
  const float dh = (ha.h - hr.h) * kHueWeight;
  const float ds = (ha.s - hr.s) * kSaturationWeight;
  const float dv = (ha.v - hr.v) * kValueWeight;
  float d = std::sqrt(dh * dh + ds * ds + dv * dv);
  // The root is never negative, so the sign is added here to give the ordering operators a
  // direction. With equal hues the result stays zero or positive.
  if (ha.h < hr.h) d = -d;
  // The fraction is dropped, so 90.9 becomes 90 and still passes as similar.
  return static_cast<std::int32_t>(d);
}

}  // namespace

CPDAnnotFilterMegaRule::CPDAnnotFilterMegaRule(FilterProperty property, FilterOperator op,
                                               const CAgg& value)
    : value_(value), property_(property), op_(op) {}

FilterRulePtr CPDAnnotFilterMegaRule::Clone() const {
  return std::make_unique<CPDAnnotFilterMegaRule>(property_, op_, value_);
}

// Only the sign of `c` counts. kSimilar and kDifferent have no meaning here and would fall to the
// default, so callers must deal with them first.
bool CPDAnnotFilterMegaRule::Compare(std::int64_t c) const {
  switch (op_) {
    case FilterOperator::kLess:
      return c < 0;
    case FilterOperator::kGreater:
      return c > 0;
    case FilterOperator::kEqual:
      return c == 0;
    case FilterOperator::kNotEqual:
      return c != 0;
    case FilterOperator::kLessOrEqual:
      return c <= 0;
    case FilterOperator::kGreaterOrEqual:
      return c >= 0;
    default:
      return true;
  }
}

// Picks the comparison by property. The two "near" properties read the same dates as the plain
// ones and differ only in the flag passed on.
bool CPDAnnotFilterMegaRule::Matches(CPDAnnot& annot) {
  switch (property_) {
    case FilterProperty::kModDateNear:
      return MatchesDate(annot, property_names::gModDate.Get(), true);
    case FilterProperty::kCreationDateNear:
      return MatchesDate(annot, property_names::gCreationDate.Get(), true);
    case FilterProperty::kModDate:
      return MatchesDate(annot, property_names::gModDate.Get(), false);
    case FilterProperty::kCreationDate:
      return MatchesDate(annot, property_names::gCreationDate.Get(), false);
    case FilterProperty::kAuthor:
      return MatchesAuthor(annot);
    case FilterProperty::kType:
      return MatchesType(annot);
    case FilterProperty::kStrokeColor:
      return MatchesColor(annot);
    case FilterProperty::kTypeClass:
      return MatchesClass(annot);
    case FilterProperty::kReviewState:
      return MatchesReviewState(annot);
  }
  // A property value outside the enumeration does not restrict the filter.
  return true;
}

// `nearOnly` changes only what kSimilar and kDifferent mean; the six ordering operators compare to
// the second either way. Three days apart, 259200 seconds, is similar with it and different
// without it.
bool CPDAnnotFilterMegaRule::MatchesDate(CPDAnnot& annot, SXAtom key, bool nearOnly) {
  // An operator beyond the last known one matches everything, without reading the property.
  if (static_cast<std::uint32_t>(op_) > static_cast<std::uint32_t>(FilterOperator::kDifferent))
    return true;
  CAgg value;
  annot.GetProperty(key, value);
  // The annotation's date goes first and the rule's second. Keep that order, as Compare reads the
  // sign of the result.
  const std::int64_t c = SecondsBetweenDateTimes(value.AsDateTime(), value_.AsDateTime());
  const bool close = nearOnly ? std::llabs(c) <= kSecondsPerWeek : c == 0;
  if (op_ == FilterOperator::kSimilar) return close;
  if (op_ == FilterOperator::kDifferent) return !close;
  return Compare(c);
}

// For kSimilar and kDifferent the rule's value is a pattern and the annotation's author the text
// it is tried on; the other operators compare the two as plain strings.
bool CPDAnnotFilterMegaRule::MatchesAuthor(CPDAnnot& annot) {
  CAgg value;
  annot.GetProperty(property_names::gAuthor.Get(), value);
  if (op_ == FilterOperator::kSimilar || op_ == FilterOperator::kDifferent) {
    const std::u16string text = UnitsOf(value.AsTextString());
    const std::u16string pattern = UnitsOf(value_.AsTextString());
    const bool match =
        MatchLikePattern(text.data(), static_cast<std::int32_t>(text.size()), pattern.data(),
                         static_cast<std::int32_t>(pattern.size()), true);
    return op_ == FilterOperator::kSimilar ? match : !match;
  }
  if (static_cast<std::uint32_t>(op_) > static_cast<std::uint32_t>(FilterOperator::kDifferent))
    return true;
  // Both sides are cloned as Unicode so that the comparison never meets two encodings. The smart
  // pointers release the clones.
  CTextStringPtr a(TextString::CloneAs(value.AsTextString(), kTextUnicode));
  CTextStringPtr b(TextString::CloneAs(value_.AsTextString(), kTextUnicode));
  return Compare(TextString::Compare(a.get(), b.get()));
}

bool CPDAnnotFilterMegaRule::MatchesType(CPDAnnot& annot) {
  CAgg value;
  annot.GetProperty(property_names::gType.Get(), value);
  const SXAtom mine = value.AsAtom();
  const SXAtom rule = value_.AsAtom();
  // Similarity compares type groups, so a "Square" is similar to a rule for "Circle", though
  // kEqual tells them apart.
  if (op_ == FilterOperator::kSimilar || op_ == FilterOperator::kDifferent) {
    const SXAtom a = TypeGroup(mine);
    const SXAtom b = TypeGroup(rule);
    const CPDAnnotFactory* factory = AnnotFactory();
    // Different groups still count as the same when the factory reports both as unhandled. Without
    // a factory only the groups decide.
    const bool bothUnhandled =
        factory != nullptr && factory->IsUnhandledSubtype(a) && factory->IsUnhandledSubtype(b);
    const bool same = a == b || bothUnhandled;
    return op_ == FilterOperator::kSimilar ? same : !same;
  }
  if (static_cast<std::uint32_t>(op_) > static_cast<std::uint32_t>(FilterOperator::kDifferent))
    return true;
  // Atoms are compared by their text, since their numeric values give no alphabetical order. A
  // null text counts as an empty one.
  const char* an = gHost.core->AtomText(mine);
  const char* bn = gHost.core->AtomText(rule);
  return Compare(std::string_view(an ? an : "").compare(bn ? bn : ""));
}

bool CPDAnnotFilterMegaRule::MatchesColor(CPDAnnot& annot) {
  if (static_cast<std::uint32_t>(op_) > static_cast<std::uint32_t>(FilterOperator::kDifferent))
    return true;
  CAgg value;
  annot.GetProperty(property_names::gStrokeColor.Get(), value);
  const std::int32_t d = ColorDistance(value.AsColor(), value_.AsColor());
  // The sign only tells which hue is larger, so similarity uses the magnitude: -90 is similar, -91
  // is different.
  if (op_ == FilterOperator::kSimilar) return std::abs(d) <= kSimilarColorDistance;
  if (op_ == FilterOperator::kDifferent) return std::abs(d) > kSimilarColorDistance;
  return Compare(d);
}

// Membership of a class is a yes or no with no order. Less and greater therefore never match, and
// the "or equal" operators come down to plain membership.
bool CPDAnnotFilterMegaRule::MatchesClass(CPDAnnot& annot) {
  switch (op_) {
    case FilterOperator::kLess:
    case FilterOperator::kGreater:
      return false;
    case FilterOperator::kNotEqual:
    case FilterOperator::kDifferent:
      return !CPDAnnotFactory::IsSubtypeInClass(annot.GetSubtype(), value_.AsAtom());
    case FilterOperator::kEqual:
    case FilterOperator::kLessOrEqual:
    case FilterOperator::kGreaterOrEqual:
    case FilterOperator::kSimilar:
      return CPDAnnotFactory::IsSubtypeInClass(annot.GetSubtype(), value_.AsAtom());
  }
  return true;
}

namespace {
// Shared by all rules, so installing a test changes the answer of rules that already exist.
ReviewStateTest gReviewStateTest = nullptr;
}  // namespace

void SetReviewStateTest(ReviewStateTest test) { gReviewStateTest = test; }

bool CPDAnnotFilterMegaRule::MatchesReviewState(CPDAnnot& annot) {
  // The rule's value names the model and the state; the test asks whether
  // the current user set that state on the comment.
  bool hasState = false;
  // The kind is checked before the entries, and both entries before they are read. A value that
  // lacks either one counts as a state that is not set, so kEqual then fails and kNotEqual
  // matches.
  if (gReviewStateTest != nullptr && value_.GetKind() == kAggAtomDict &&
      value_.HasEntryByAtom(property_names::gStateModel.Get()) &&
      value_.HasEntryByAtom(property_names::gState.Get()))
    hasState =
        gReviewStateTest(annot, value_.EntryByAtom(property_names::gStateModel.Get()).AsAtom(),
                         value_.EntryByAtom(property_names::gState.Get()).AsAtom());
  // Every other operator, the ordering ones included, asks for the state to be set.
  if (op_ == FilterOperator::kNotEqual || op_ == FilterOperator::kDifferent) return !hasState;
  return hasState;
}

// ---- combinators ----

namespace {
// Keeps null as null, because the combinators give an empty child a meaning that must survive
// copying.
FilterRulePtr CloneOf(const CPDAnnotFilterRuleImpl* rule) {
  return rule != nullptr ? rule->Clone() : nullptr;
}
}  // namespace

// The arguments are only borrowed. The new rule owns clones, so no two trees share a node and the
// caller may destroy its own.
CPDAnnotFilterRuleAnd::CPDAnnotFilterRuleAnd(const CPDAnnotFilterRuleImpl* left,
                                             const CPDAnnotFilterRuleImpl* right)
    : left_(CloneOf(left)), right_(CloneOf(right)) {}

// The right child is not asked once the left one has failed. With one empty child the result is
// that of the other.
bool CPDAnnotFilterRuleAnd::Matches(CPDAnnot& annot) {
  return (!left_ || left_->Matches(annot)) && (!right_ || right_->Matches(annot));
}

// The constructor does the cloning, which recurses through the children and copies the whole tree.
FilterRulePtr CPDAnnotFilterRuleAnd::Clone() const {
  return std::make_unique<CPDAnnotFilterRuleAnd>(left_.get(), right_.get());
}

CPDAnnotFilterRuleOr::CPDAnnotFilterRuleOr(const CPDAnnotFilterRuleImpl* left,
                                           const CPDAnnotFilterRuleImpl* right)
    : left_(CloneOf(left)), right_(CloneOf(right)) {}

// One empty child is enough to match everything, and then neither child is asked. A null child
// thus disappears in And but decides the result in Or.
bool CPDAnnotFilterRuleOr::Matches(CPDAnnot& annot) {
  return !left_ || !right_ || left_->Matches(annot) || right_->Matches(annot);
}

FilterRulePtr CPDAnnotFilterRuleOr::Clone() const {
  return std::make_unique<CPDAnnotFilterRuleOr>(left_.get(), right_.get());
}

CPDAnnotFilterRuleNot::CPDAnnotFilterRuleNot(const CPDAnnotFilterRuleImpl* child)
    : child_(CloneOf(child)) {}

// An empty child gives false, not the inverse of "matches everything". Wrapping such a rule in
// another Not matches every annotation, since the outer one has a child and that child returns
// false.
bool CPDAnnotFilterRuleNot::Matches(CPDAnnot& annot) { return child_ && !child_->Matches(annot); }

FilterRulePtr CPDAnnotFilterRuleNot::Clone() const {
  return std::make_unique<CPDAnnotFilterRuleNot>(child_.get());
}

}  // namespace vidadi
