/*
 * Keeps a Line annotation's end points, leader values and caption settings in its dictionary and
 * offers them as named properties. Small getters and setters each work on one dictionary key;
 * GetProperties and SetProperties translate between those and CAgg values, after the base class
 * has done its part. The setters for points, leaders and caption style mark the appearance dirty,
 * while SetCaptionOffset reports a change and leaves that to its caller. The factory at the end
 * builds a line from its points first and then applies the whole property set.
 */
#include "types/line/pd_line.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/geometry/quad_arrays.h"
#include "core/host/cached_atom.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/objects/zil_entries.h"
#include "model/props/property_names.h"

namespace vidadi {

namespace {

// These are references to the cached atoms, so nothing is looked up while statics are initialised;
// Get() runs at each use.
CachedAtom& gPointsKey = pdf_names::gL;
CachedAtom& gLeaderLengthKey = pdf_names::gLL;
CachedAtom& gLeaderExtensionKey = pdf_names::gLLE;
CachedAtom& gLeaderOffsetKey = pdf_names::gLLO;
CachedAtom& gCaptionKey = pdf_names::gCap;
CachedAtom& gCaptionPositionKey = pdf_names::gCP;
CachedAtom& gCaptionOffsetKey = pdf_names::gCO;

constexpr std::int32_t kPointNumbers = 4;
constexpr Fixed kNewLineSize = Fixed::FromInt(100);
// A rectangle given to a Line without points gets its diagonal this far inside.
constexpr Fixed kDiagonalInset = Fixed::FromInt(5);

// Returns null for a missing or empty entry. The presence test comes first because EntryByAtom is
// also how entries are created here, and asking must not add one.
CAgg* GivenEntry(CAgg& props, SXAtom key) {
  if (!props.HasEntryByAtom(key)) return nullptr;
  CAgg& entry = props.EntryByAtom(key);
  return entry.GetKind() == kAggEmpty ? nullptr : &entry;
}

/// Every element of the value taken as a point.
std::vector<FixedPoint> PointsOf(const CAgg& value) {
  // Splitting and array access work on a copy, since the caller's value is const. A host object is
  // split into rows of two first; any other kind that is not an array gives an empty list.
  CAgg copy = value;
  std::vector<FixedPoint> points;
  if (copy.GetKind() == kAggZilObj) copy.SplitIntoRows(2);
  if (copy.GetKind() != kAggArray) return points;
  CAggArray& array = copy.AsArray();
  for (std::size_t i = 0; i < array.size(); ++i) points.push_back(array[i].AsFixedPoint());
  return points;
}

/// 16.16 through single precision, as the leader values are kept.
double LeaderValue(Fixed value) { return static_cast<float>(value.ToDouble()); }
// Narrowed to float just as LeaderValue does on reading, so both directions use the same
// precision.
Fixed LeaderFixed(CAgg& value) { return Fixed::FromDouble(static_cast<float>(value.AsDouble())); }

FixedRect Normalized(FixedRect r) {
  if (r.left > r.right) std::swap(r.left, r.right);
  if (r.bottom > r.top) std::swap(r.bottom, r.top);
  return r;
}

}  // namespace

// Reads points[0] and points[1] without looking at `count`, so the caller must pass at least two
// points.
CPDLine::CPDLine(PDDoc doc, const FixedPoint* points, std::int32_t count, SXAtom subtype)
    : CPDLineBase(doc, points, count, subtype) {
  SetPoints(points[0], points[1]);
}

// Wraps an existing annotation and writes nothing to it.
CPDLine::CPDLine(std::int32_t pageHint, PDAnnot handle) : CPDLineBase(pageHint, handle) {}

// False when the entry is missing, is no array or has fewer than four elements; both points are
// then zero. Elements after the fourth are ignored.
bool CPDLine::GetPoints(FixedPoint& start, FixedPoint& end) {
  start = end = FixedPoint{};
  const ZilObj dict = GetObject();
  if (!gHost.zil->DictHasKey(dict, gPointsKey.Get())) return false;
  const ZilObj numbers = gHost.zil->DictGet(dict, gPointsKey.Get());
  const bool read = gHost.zil->ObjectType(numbers) == kZilArray &&
                    gHost.zil->ElementCount(numbers) >= kPointNumbers;
  if (read) {
    Fixed v[kPointNumbers];
    for (std::int32_t i = 0; i < kPointNumbers; ++i) v[i] = FixedNumberAt(numbers, i);
    start = {v[0], v[1]};
    end = {v[2], v[3]};
  }
  // Runs whether or not the array was usable, and only after its last element has been read.
  LetGoOfDirect(numbers);
  return read;
}

void CPDLine::SetPoints(const FixedPoint& start, const FixedPoint& end) {
  FixedPoint oldStart{}, oldEnd{};
  // Equal points cause no notification and no redraw. When no valid points are stored GetPoints is
  // false, so even two zero points get written.
  if (GetPoints(oldStart, oldEnd) && oldStart == start && oldEnd == end) return;
  const PDAnnot annot = GetAnnotHandle();
  const SXAtom key = gPointsKey.Get();
  // The host is told before the dictionary changes and again once all four numbers are in place;
  // keep every write between the two calls.
  gHost.pdModel->NotifyAnnotWillChange(annot, key);
  SetAppearanceDirty();
  const ZilObj dict = GetObject();
  const ZilObj numbers = GetZilArrayEntry(dict, key, false);
  const ZilDoc zdoc = gHost.zil->DocOfObject(dict);
  const Fixed values[kPointNumbers] = {start.x, start.y, end.x, end.y};
  for (std::int32_t i = 0; i < kPointNumbers; ++i)
    gHost.zil->ArrayPut(numbers, i, gHost.zil->NewFixed(zdoc, false, values[i]));
  LetGoOfDirect(numbers);
  gHost.pdModel->NotifyAnnotDidChange(annot, key, 0);
}

Fixed CPDLine::GetLeaderLength() { return GetFixedKey(gLeaderLengthKey.Get(), Fixed{}); }
Fixed CPDLine::GetLeaderExtension() { return GetFixedKey(gLeaderExtensionKey.Get(), Fixed{}); }
Fixed CPDLine::GetLeaderOffset() { return GetFixedKey(gLeaderOffsetKey.Get(), Fixed{}); }

bool CPDLine::SetLeaderLength(Fixed value) {
  // A false result from SetFixedKey skips the redraw; the other two leader setters follow the same
  // pattern.
  if (!SetFixedKey(gLeaderLengthKey.Get(), value, Fixed{})) return false;
  SetAppearanceDirty();
  return true;
}
bool CPDLine::SetLeaderExtension(Fixed value) {
  if (!SetFixedKey(gLeaderExtensionKey.Get(), value, Fixed{})) return false;
  SetAppearanceDirty();
  return true;
}
bool CPDLine::SetLeaderOffset(Fixed value) {
  if (!SetFixedKey(gLeaderOffsetKey.Get(), value, Fixed{})) return false;
  SetAppearanceDirty();
  return true;
}

bool CPDLine::GetCaptionFlag() { return GetBoolKey(gCaptionKey.Get(), false); }
bool CPDLine::SetCaptionFlag(bool shown) {
  if (!SetBoolKey(gCaptionKey.Get(), shown, false)) return false;
  SetAppearanceDirty();
  return true;
}

SXAtom CPDLine::GetCaptionPosition() {
  // A line without the key counts as inline.
  return GetNameKey(gCaptionPositionKey.Get(), pdf_names::gInline.Get());
}

void CPDLine::SetCaptionPosition(SXAtom position, SXAtom fallback) {
  if (SetNameKey(gCaptionPositionKey.Get(), position, fallback)) SetAppearanceDirty();
}

void CPDLine::GetCaptionOffset(std::int32_t& horizontal, std::int32_t& vertical) {
  // Set first, so each early return below reports no offset.
  horizontal = vertical = 0;
  const ZilObj dict = GetObject();
  if (!gHost.zil->DictHasKey(dict, gCaptionOffsetKey.Get())) return;
  const ZilObj pair = gHost.zil->DictGet(dict, gCaptionOffsetKey.Get());
  if (gHost.zil->ObjectType(pair) != kZilArray || gHost.zil->ElementCount(pair) < 2) return;
  const auto whole = [](ZilObj n) {
    const std::int32_t type = gHost.zil->ObjectType(n);
    // An element that is not a number counts as 0, without spoiling the other one.
    if (type != kZilInteger && type != kZilFixed) return std::int32_t{0};
    // Offsets beyond any page are cut to what an integer holds.
    constexpr double kLimit = std::numeric_limits<std::int32_t>::max();
    // Clamped before the cast because converting a double outside the integer's range is
    // undefined. Truncation goes towards zero: 7.9 gives 7 and -7.9 gives -7.
    return static_cast<std::int32_t>(
        std::trunc(std::clamp(gHost.zil->RealValue(n), -kLimit, kLimit)));
  };
  horizontal = whole(gHost.zil->ArrayGet(pair, 0));
  vertical = whole(gHost.zil->ArrayGet(pair, 1));
}

// Returns whether the dictionary changed and does not touch the appearance; SetProperties marks it
// dirty on true.
bool CPDLine::SetCaptionOffset(std::int32_t horizontal, std::int32_t vertical) {
  std::int32_t h = 0, v = 0;
  GetCaptionOffset(h, v);
  // Compares whole numbers: a stored 4.6 reads as 4, so setting 4 leaves it in place.
  if (h == horizontal && v == vertical) return false;
  const ZilObj dict = GetObject();
  const SXAtom key = gCaptionOffsetKey.Get();
  // No offset is what a missing key means, so the entry is removed instead of storing two zeros.
  if (horizontal == 0 && vertical == 0) {
    if (!gHost.zil->DictHasKey(dict, key)) return false;
    gHost.zil->DictRemove(dict, key);
    return true;
  }
  const ZilObj pair = GetZilArrayEntry(dict, key, false);
  const ZilDoc zdoc = gHost.zil->DocOfObject(dict);
  gHost.zil->ArrayPut(pair, 0, gHost.zil->NewInteger(zdoc, false, horizontal));
  gHost.zil->ArrayPut(pair, 1, gHost.zil->NewInteger(zdoc, false, vertical));
  LetGoOfDirect(pair);
  return true;
}

// The base class answers first, then this class fills in its own names, overwriting what the base
// left there. With one key `props` is the value itself; with kAllKeys it is a dictionary of
// values.
void CPDLine::GetProperties(CAgg* props, SXAtom key, bool onlyExisting) {
  CPDAnnotImpl::GetProperties(props, key, onlyExisting);
  if (props == nullptr) return;
  SXAtom begin{}, end{};
  // Endings and offsets come in pairs, so they are fetched once here for the lambda to pick from.
  GetLineEndings(begin, end);
  std::int32_t offsetH = 0, offsetV = 0;
  GetCaptionOffset(offsetH, offsetV);
  const auto read = [&](SXAtom name, CAgg& out) {
    if (name == property_names::gPoints.Get()) {
      FixedPoint start{}, finish{};
      GetPoints(start, finish);
      out = CAgg();
      out.AsArray().PushBack(CAgg(start));
      out.AsArray().PushBack(CAgg(finish));
    } else if (name == property_names::gArrowBegin.Get()) {
      out = CAgg(begin);
    } else if (name == property_names::gArrowEnd.Get()) {
      out = CAgg(end);
    } else if (name == property_names::gFillColor.Get()) {
      ColorValue fill{};
      GetFillColor(fill);
      out = CAgg(fill);
    } else if (name == property_names::gDoCaption.Get()) {
      out = CAgg(GetCaptionFlag());
    } else if (name == property_names::gLeaderLength.Get()) {
      out = CAgg(LeaderValue(GetLeaderLength()));
    } else if (name == property_names::gLeaderExtend.Get()) {
      out = CAgg(LeaderValue(GetLeaderExtension()));
    } else if (name == property_names::gLeaderOffset.Get()) {
      out = CAgg(LeaderValue(GetLeaderOffset()));
    } else if (name == property_names::gCaptionStyle.Get()) {
      out = CAgg(GetCaptionPosition());
    } else if (name == property_names::gCapOffsetH.Get()) {
      out = CAgg(offsetH);
    } else {
      // The last branch serves gCapOffsetV by elimination: a name added to `own` needs its own
      // branch above, or it would get the vertical offset.
      out = CAgg(offsetV);
    }
  };
  const SXAtom own[] = {property_names::gPoints.Get(),       property_names::gArrowBegin.Get(),
                        property_names::gArrowEnd.Get(),     property_names::gFillColor.Get(),
                        property_names::gDoCaption.Get(),    property_names::gLeaderLength.Get(),
                        property_names::gLeaderExtend.Get(), property_names::gLeaderOffset.Get(),
                        property_names::gCaptionStyle.Get(), property_names::gCapOffsetH.Get(),
                        property_names::gCapOffsetV.Get()};
  for (const SXAtom name : own) {
    if (key == name) read(name, *props);
    // With onlyExisting, entries already in the dictionary are refreshed and no new ones are
    // added.
    if (key == kAllKeys && (!onlyExisting || props->HasEntryByAtom(name)))
      read(name, props->EntryByAtom(name));
  }
}

void CPDLine::SetProperties(CAgg* props, SXAtom key) {
  const bool all = key == kAllKeys;
  // Finds the value for one name: `props` itself when that name is the key, its non-empty entry
  // when all keys are set, otherwise null. Each step below therefore skips what was not given.
  const auto given = [&](CachedAtom& name) -> CAgg* {
    if (props == nullptr) return nullptr;
    if (key == name.Get()) return props;
    return all ? GivenEntry(*props, name.Get()) : nullptr;
  };
  if (CAgg* v = given(property_names::gDoCaption)) SetCaptionFlag(v->AsBool());
  FixedRect before{};
  // Read before the base class applies the new properties, because FitPointsToRect needs the old
  // rectangle to work out the scale.
  GetInnerRect(&before);
  CPDAnnotImpl::SetProperties(props, key);
  if (props == nullptr) return;

  if (CAgg* v = given(property_names::gPoints)) {
    const std::vector<FixedPoint> points = PointsOf(*v);
    // Any count other than two leaves the points alone. A rect given beside points is not used to
    // refit them, even then.
    if (points.size() == 2) SetPoints(points[0], points[1]);
  } else if (CAgg* r = given(property_names::gRect)) {
    CAgg copy = *r;
    const FixedRect after = Normalized(copy.AsFixedRect());
    FixedPoint start{}, end{};
    if (GetPoints(start, end)) {
      FitPointsToRect(Normalized(before), after);
    } else {
      // A line without points gets a diagonal from top left to bottom right and no endings. A
      // rectangle from (0, 0) to (100, 50) gives (5, 45) to (95, 5).
      SetLineEndings(pdf_names::gNone.Get(), pdf_names::gNone.Get());
      SetPoints({after.left + kDiagonalInset, after.top - kDiagonalInset},
                {after.right - kDiagonalInset, after.bottom + kDiagonalInset});
    }
  }

  CAgg* begin = given(property_names::gArrowBegin);
  CAgg* end = given(property_names::gArrowEnd);
  if (begin != nullptr || end != nullptr) {
    SXAtom currentBegin{}, currentEnd{};
    GetLineEndings(currentBegin, currentEnd);
    // Both endings are written together, so the one not given is filled with its current value
    // instead of being lost.
    SetLineEndings(begin != nullptr ? begin->AsAtom() : currentBegin,
                   end != nullptr ? end->AsAtom() : currentEnd);
    SetAppearanceDirty();
  }
  if (CAgg* v = given(property_names::gFillColor)) SetFillColor(v->AsColor());
  if (CAgg* v = given(property_names::gLeaderLength)) SetLeaderLength(LeaderFixed(*v));
  if (CAgg* v = given(property_names::gLeaderExtend)) SetLeaderExtension(LeaderFixed(*v));
  if (CAgg* v = given(property_names::gLeaderOffset)) SetLeaderOffset(LeaderFixed(*v));
  if (CAgg* v = given(property_names::gCaptionStyle))
    SetCaptionPosition(v->AsAtom(), pdf_names::gInline.Get());

  CAgg* offsetH = given(property_names::gCapOffsetH);
  CAgg* offsetV = given(property_names::gCapOffsetV);
  if (offsetH != nullptr || offsetV != nullptr) {
    std::int32_t h = 0, v = 0;
    // Same pairing as for the endings: the component not given keeps its stored value.
    GetCaptionOffset(h, v);
    if (offsetH != nullptr) h = offsetH->AsInt();
    if (offsetV != nullptr) v = offsetV->AsInt();
    if (SetCaptionOffset(h, v)) SetAppearanceDirty();
  }
}

// Maps both points from the old rectangle to the new one, anchored at the top left corner. Both
// rectangles must be normalized, since a negative old extent would count as flat.
void CPDLine::FitPointsToRect(const FixedRect& before, const FixedRect& after) {
  FixedPoint start{}, end{};
  GetPoints(start, end);
  const double oldWidth = (before.right - before.left).ToDouble();
  const double oldHeight = (before.top - before.bottom).ToDouble();
  // A flat old rectangle gives no scale along that axis: the points only move.
  const double sx = oldWidth > 0 ? (after.right - after.left).ToDouble() / oldWidth : 1.0;
  const double sy = oldHeight > 0 ? (after.top - after.bottom).ToDouble() / oldHeight : 1.0;
  // Example: an old rectangle 100 by 50 at the origin and a new one from (10, 0) to (210, 100)
  // give scales of 2. The point (20, 10) goes to x = 10 + 20 * 2 = 50 and y = 100 + (10 - 50) * 2
  // = 20.
  const auto map = [&](const FixedPoint& p) {
    return FixedPoint{
        Fixed::FromDouble(after.left.ToDouble() + (p.x - before.left).ToDouble() * sx),
        Fixed::FromDouble(after.top.ToDouble() + (p.y - before.top).ToDouble() * sy)};
  };
  SetPoints(map(start), map(end));
}

// Builds the line from its first two points and then applies all properties. With three or more
// points given the first two stay, because SetProperties accepts exactly two.
std::unique_ptr<CPDAnnotImpl> CPDLineImplFactory::CreateFromProperties(SXAtom subtype, PDDoc doc,
                                                                       CAgg& props) {
  std::vector<FixedPoint> points;
  if (CAgg* given = GivenEntry(props, property_names::gPoints.Get())) points = PointsOf(*given);
  if (points.size() < 2) {
    // Too few points to draw: the default line, written back for the caller to see.
    points = {FixedPoint{}, FixedPoint{kNewLineSize, kNewLineSize}};
    // Writing the default into `props` also means that SetProperties below sees these points and
    // does not fit the line to a given rect.
    CAgg& entry = props.EntryByAtom(property_names::gPoints.Get());
    entry = CAgg();
    for (const FixedPoint& p : points) entry.AsArray().PushBack(CAgg(p));
  }
  auto impl = std::make_unique<CPDLine>(doc, points.data(), 2, subtype);
  impl->SetProperties(&props, CPDAnnotImpl::kAllKeys);
  // Comes after SetProperties, so the popup is placed for the finished line; a popup rectangle
  // from the caller is left as given.
  if (GivenEntry(props, property_names::gPopupRect.Get()) == nullptr) impl->ResetPopupPosition();
  return impl;
}

}  // namespace vidadi
