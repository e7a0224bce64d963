// The conversions of CAgg between kinds. Each source kind has one converter
// that takes the first accepted kind it can make, in its own order of
// preference. An empty value becomes the default of the first accepted kind;
// a value of a kind that can become none of them raises (WrongKind).

#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/agg/agg_converter.h"
#include "core/agg/agg_dates.h"
#include "core/agg/agg_default_on_wrong_kind.h"
#include "core/agg/agg_text_numbers.h"
#include "core/geometry/geometry_conversions.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"

namespace vidadi {

namespace {

using C = AggConverter;

// The fallback's order of default kinds.
constexpr std::array kFallbackOrder = {
    kAggZilObj,    kAggZilShadow,   kAggZilDoc,   kAggAnnot,      kAggPage,      kAggDoc,
    kAggStream,    kAggHostText,    kAggText,     kAggInt,        kAggAtom,      kAggBool,
    kAggDouble,    kAggColor,       kAggDate,     kAggFixedPoint, kAggFixedRect, kAggDoubleRect,
    kAggFixedQuad, kAggFixedMatrix, kAggAtomDict, kAggStringDict, kAggArray,     kAggShared,
    kAggIcon,      kAggIntRect,
};

// The text is passed as a C string, so it ends at the first zero byte. The callers here pass
// names, numbers and fixed words.
CTextStringPtr NewText(const std::string& text) {
  return CTextStringPtr(TextString::Create(text.c_str(), kTextPDF));
}

// The bytes of a record in a kind, from a converted clone.
std::string BytesAs(const TextString* record, TextKind kind) {
  // Converting a clone leaves the caller's record in the kind it had, which matters for dictionary
  // keys, whose kind is part of their sort order.
  const CTextStringPtr clone(TextString::CloneAs(record, kind));
  return std::string(TextString::GetBytes(clone.get()),
                     static_cast<std::size_t>(TextString::GetLength(clone.get())));
}

float FloatOf(Fixed value) { return gHost.support->FixedToFloat(value); }
// The number passes through a float, so digits beyond float precision (about seven) are lost
// before the fixed value is made.
Fixed FixedOf(double value) { return gHost.support->FloatToFixed(static_cast<float>(value)); }

// Casting NaN or an out-of-range double to an integer is undefined in C++, so those cases are
// settled before the cast. 3.9 gives 3, -3.9 gives -3, 1e10 gives 2147483647 and NaN gives 0.
std::int32_t TruncatedInt(double d) {
  if (std::isnan(d)) return 0;
  if (d >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
  if (d <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(d);
}

CAggArray DoubleArray(std::initializer_list<double> numbers) {
  CAggArray array;
  array.Reserve(numbers.size());
  for (const double d : numbers) array.PushBack(CAgg(d));
  return array;
}

// The array comes by value, so it is complete and independent of the old payload before Set
// replaces that payload.
void SetArray(CAgg& value, CAggArray array) {
  C::Set<kAggArray>(value, std::make_unique<CAggArray>(std::move(array)));
}

// ---- numbers, booleans, atoms, texts ----

void FromHostText(CAgg& value, const AggKindSet& accepted) {
  if (accepted.Has(kAggHostText)) return;
  // Tested before any text is made, so a request that cannot be met reaches WrongKind with the
  // host text still in place.
  const bool viaText = accepted.Has(kAggText) || C::WantsObject(accepted) ||
                       accepted.Has(kAggInt) || accepted.Has(kAggBool) || accepted.Has(kAggAtom) ||
                       accepted.Has(kAggDouble) || accepted.Has(kAggDate);
  if (!viaText) return C::WrongKind(value, accepted);
  CTextStringPtr text(TextString::FromHostText(C::Get<kAggHostText>(value)->get()));
  if (accepted.Has(kAggText)) return void(C::Set<kAggText>(value, std::move(text)));
  // FromText now chooses by its own order, so a host text asked for an integer or a boolean
  // becomes an integer.
  C::ViaText(value, std::move(text), accepted);
}

void FromText(CAgg& value, const AggKindSet& accepted) {
  // Moved out first, because each Set below replaces the payload the text lives in. From here
  // until a Set, the value holds a null text, so every branch has to store something.
  CTextStringPtr text = std::move(C::Get<kAggText>(value));
  if (accepted.Has(kAggHostText)) {
    C::Set<kAggHostText>(value, std::make_unique<CHostText>(text.get()));
  } else if (C::WantsObject(accepted)) {
    if (value.conversionTarget()) TextString::ConvertTo(text.get(), kTextByMark);
    const ZilObj object = C::NewStringObject(value, TextString::GetBytes(text.get()),
                                             TextString::GetLength(text.get()));
    C::SetObject(value, object, accepted);
  } else if (accepted.Has(kAggInt)) {
    C::Set<kAggInt>(value, ReadLeadingInt(BytesAs(text.get(), kTextHostScript)));
  } else if (accepted.Has(kAggBool)) {
    C::Set<kAggBool>(value, ReadBoolText(BytesAs(text.get(), kTextHostScript)));
  } else if (accepted.Has(kAggAtom)) {
    // AtomOfKey interns the same single-byte form, so a text and a dictionary key with the same
    // characters arrive at the same atom. The number and boolean branches read the host script
    // form instead.
    C::Set<kAggAtom>(value, gHost.core->InternAtom(BytesAs(text.get(), kTextPDF).c_str()));
  } else if (accepted.Has(kAggDouble)) {
    C::Set<kAggDouble>(value, ReadLeadingDouble(BytesAs(text.get(), kTextHostScript)));
  } else if (accepted.Has(kAggDate)) {
    // Starts zeroed, so a field the parser does not fill in is zero and not indeterminate.
    DateTimeRec date{};
    const CTextStringPtr pdf(TextString::CloneAs(text.get(), kTextPDF));
    agg_dates::ParseInto(pdf.get(), date);
    C::Set<kAggDate>(value, date);
  } else {
    // Put back before WrongKind, so that the value is whole again when the failure is handled.
    C::Get<kAggText>(value) = std::move(text);
    C::WrongKind(value, accepted);
  }
}

void FromAtom(CAgg& value, const AggKindSet& accepted) {
  const SXAtom atom = C::Get<kAggAtom>(value);
  // Fetched on demand, because the object and boolean branches work from the atom alone. The
  // result is a string of its own, separate from the host's buffer.
  const auto name = [&] { return std::string(gHost.core->AtomText(atom)); };
  if (accepted.Has(kAggHostText)) {
    C::ViaText(value, NewText(name()), accepted);
  } else if (accepted.Has(kAggText)) {
    C::Set<kAggText>(value, NewText(name()));
  } else if (C::WantsObject(accepted)) {
    C::SetObject(value, C::NewNameObject(value, atom), accepted);
  } else if (accepted.Has(kAggInt)) {
    // The null atom is 0 without its text being looked up.
    C::Set<kAggInt>(value, atom == kNullAtom ? 0 : ReadLeadingInt(name()));
  } else if (accepted.Has(kAggBool)) {
    // The atom's text is not read: an atom is true when it is not null, whatever it spells.
    C::Set<kAggBool>(value, atom != kNullAtom);
  } else {
    C::WrongKind(value, accepted);
  }
}

// An accepted set carries no order, so the order of these tests decides the result, not the order
// in which a caller listed the kinds. Double comes first because it holds every 32-bit integer
// exactly: 42 asked for text or double becomes 42.0.
void FromInt(CAgg& value, const AggKindSet& accepted) {
  const std::int32_t n = C::Get<kAggInt>(value);
  if (accepted.Has(kAggDouble)) {
    C::Set<kAggDouble>(value, static_cast<double>(n));
  } else if (accepted.Has(kAggHostText)) {
    C::ViaText(value, NewText(IntText(n)), accepted);
  } else if (accepted.Has(kAggText)) {
    C::Set<kAggText>(value, NewText(IntText(n)));
  } else if (C::WantsObject(accepted)) {
    C::SetObject(value, C::NewIntegerObject(value, n), accepted);
  } else if (accepted.Has(kAggBool)) {
    C::Set<kAggBool>(value, n != 0);
  } else if (accepted.Has(kAggDate)) {
    C::Set<kAggDate>(value, agg_dates::FromSeconds(n));
  } else {
    C::WrongKind(value, accepted);
  }
}

// Text is preferred to numbers here, and numbers to objects. There is no way to a date, so asking
// for just that ends in WrongKind.
void FromBool(CAgg& value, const AggKindSet& accepted) {
  const bool b = C::Get<kAggBool>(value);
  const std::string text = b ? "true" : "false";
  if (accepted.Has(kAggHostText)) {
    C::ViaText(value, NewText(text), accepted);
  } else if (accepted.Has(kAggText)) {
    C::Set<kAggText>(value, NewText(text));
  } else if (accepted.Has(kAggInt)) {
    C::Set<kAggInt>(value, b ? 1 : 0);
  } else if (accepted.Has(kAggDouble)) {
    C::Set<kAggDouble>(value, b ? 1.0 : 0.0);
  } else if (C::WantsObject(accepted)) {
    C::SetObject(value, C::NewBoolObject(value, b), accepted);
  } else {
    C::WrongKind(value, accepted);
  }
}

void FromDouble(CAgg& value, const AggKindSet& accepted) {
  const double d = C::Get<kAggDouble>(value);
  if (accepted.Has(kAggHostText)) {
    C::ViaText(value, NewText(DoubleText(d)), accepted);
  } else if (accepted.Has(kAggText)) {
    C::Set<kAggText>(value, NewText(DoubleText(d)));
  } else if (accepted.Has(kAggInt)) {
    C::Set<kAggInt>(value, TruncatedInt(d));
  } else if (accepted.Has(kAggBool)) {
    C::Set<kAggBool>(value, d != 0.0);  // NaN is true
  } else if (accepted.Has(kAggDate)) {
    // Whole seconds, limited to the 32-bit range by TruncatedInt, so the fraction of a second is
    // dropped.
    C::Set<kAggDate>(value, agg_dates::FromSeconds(TruncatedInt(d)));
  } else if (C::WantsObject(accepted)) {
    // The object is made from a float, so a double with more digits is rounded on the way.
    C::SetObject(value, C::NewRealObject(value, static_cast<float>(d)), accepted);
  } else {
    C::WrongKind(value, accepted);
  }
}

// A date leaves this kind as formatted text. For a low-level object that text is a step on the
// way, and FromText turns it into a string object. Numbers are not among the targets, although
// integers and doubles can become dates.
void FromDate(CAgg& value, const AggKindSet& accepted) {
  const DateTimeRec date = C::Get<kAggDate>(value);
  if (accepted.Has(kAggHostText)) return C::ViaText(value, agg_dates::Format(date), accepted);
  if (accepted.Has(kAggText)) return void(C::Set<kAggText>(value, agg_dates::Format(date)));
  if (C::WantsObject(accepted)) return C::ViaText(value, agg_dates::Format(date), accepted);
  C::WrongKind(value, accepted);
}

// ---- colours and geometry ----

const char* SpaceName(std::uint8_t space) {
  switch (space) {
    case kColorRGB:
      return "RGB";
    case kColorCMYK:
      return "CMYK";
    case kColorNone:
      return "T";
    default:
      return "G";
  }
}

void FromColor(CAgg& value, const AggKindSet& accepted) {
  // The array is the one form a colour converts to directly. A caller that wants an object has to
  // go through the array first.
  if (!accepted.Has(kAggArray)) return C::WrongKind(value, accepted);
  const ColorValue color = C::Get<kAggColor>(value);
  // An unknown space is written as gray, the space it reads back as.
  const std::uint8_t space = ComponentCount(color.space) == 0 && color.space != kColorNone
                                 ? std::uint8_t{kColorGray}
                                 : color.space;
  // The layout is the space name followed by one number per component, which ColorOfArray reads
  // back. RGB red becomes "RGB", 1.0, 0.0, 0.0, and kColorNone becomes the single element "T".
  CAggArray array;
  const CTextStringPtr name(TextString::Create(SpaceName(space), kTextPDF));
  array.PushBack(CAgg(name.get()));
  for (int i = 0; i < ComponentCount(space); ++i)
    array.PushBack(CAgg(static_cast<double>(FloatOf(color.components[i]))));
  SetArray(value, std::move(array));
}

// Left, bottom, right, top is also the order in which FromArray reads a rectangle, so the two have
// to change together.
std::vector<Fixed> RectNumbers(const FixedRect& r) { return {r.left, r.bottom, r.right, r.top}; }

CAggArray FixedArray(const std::vector<Fixed>& numbers) {
  CAggArray array;
  array.Reserve(numbers.size());
  for (const Fixed f : numbers) array.PushBack(CAgg(static_cast<double>(FloatOf(f))));
  return array;
}

// The corners go row by row, not around the edge: top left, top right, bottom left, bottom right.
// A rectangle with left 0, bottom 0, right 10 and top 5 gives (0,5), (10,5), (0,0), (10,0).
FixedQuad QuadOfRect(const FixedRect& r) {
  return FixedQuad{{r.left, r.top}, {r.right, r.top}, {r.left, r.bottom}, {r.right, r.bottom}};
}

FixedRect BoundsOfQuad(const FixedQuad& q) {
  const FixedPoint points[] = {q.p0, q.p1, q.p2, q.p3};
  // Starts at the first corner and not at zero, so the bounds of a quad far from the origin do not
  // stretch to it. Corners (1,2), (5,3), (2,6) and (4,1) give left 1, right 5, bottom 1 and top 6.
  FixedRect r{q.p0.x, q.p0.y, q.p0.x, q.p0.y};
  for (const FixedPoint& p : points) {
    r.left = std::min(r.left, p.x);
    r.right = std::max(r.right, p.x);
    r.bottom = std::min(r.bottom, p.y);
    r.top = std::max(r.top, p.y);
  }
  return r;
}

// An odd sum loses its half toward zero: raw edges 1 and 2 give 1, raw edges -1 and -2 give -1.
FixedPoint CentreOfRect(const FixedRect& r) {
  // Halved as 32-bit integers, truncating, on 64-bit sums that cannot wrap.
  return FixedPoint{
      Fixed::FromRaw(static_cast<std::int32_t>((std::int64_t{r.left.raw} + r.right.raw) / 2)),
      Fixed::FromRaw(static_cast<std::int32_t>((std::int64_t{r.top.raw} + r.bottom.raw) / 2))};
}

// Pairs of x and y in corner order, the layout FromArray expects when it builds a quad from eight
// numbers.
std::vector<Fixed> QuadNumbers(const FixedQuad& q) {
  return {q.p0.x, q.p0.y, q.p1.x, q.p1.y, q.p2.x, q.p2.y, q.p3.x, q.p3.y};
}

// The field list of the matrix branch in FromArray has the same order and must stay in step with
// this one.
std::vector<Fixed> MatrixNumbers(const FixedMatrix& m) { return {m.a, m.b, m.c, m.d, m.h, m.v}; }

void FromFixedRect(CAgg& value, const AggKindSet& accepted) {
  // A copy, because the payload it comes from is gone after the first Set. The other geometry
  // converters do the same.
  const FixedRect r = C::Get<kAggFixedRect>(value);
  if (accepted.Has(kAggArray)) return SetArray(value, FixedArray(RectNumbers(r)));
  if (C::WantsObject(accepted))
    return C::SetObject(value, C::NewFixedArrayObject(value, RectNumbers(r)), accepted);
  // The quad is tested before the point, so when both are accepted the rectangle keeps its extent
  // and is not reduced to its centre.
  if (accepted.Has(kAggFixedQuad)) return void(C::Set<kAggFixedQuad>(value, QuadOfRect(r)));
  if (accepted.Has(kAggFixedPoint)) return void(C::Set<kAggFixedPoint>(value, CentreOfRect(r)));
  if (accepted.Has(kAggDoubleRect)) {
    auto rect = std::make_unique<DoubleRect>();
    DoubleRectFromFixedRect(*rect, r);
    return void(C::Set<kAggDoubleRect>(value, std::move(rect)));
  }
  C::WrongKind(value, accepted);
}

void FromFixedPoint(CAgg& value, const AggKindSet& accepted) {
  const FixedPoint p = C::Get<kAggFixedPoint>(value);
  if (accepted.Has(kAggArray)) return SetArray(value, FixedArray({p.x, p.y}));
  if (C::WantsObject(accepted))
    return C::SetObject(value, C::NewFixedArrayObject(value, {p.x, p.y}), accepted);
  // A point becomes a rectangle of no width or height, and through it a quad whose four corners
  // coincide.
  const FixedRect r{p.x, p.y, p.x, p.y};
  if (accepted.Has(kAggFixedRect)) return void(C::Set<kAggFixedRect>(value, r));
  if (accepted.Has(kAggFixedQuad)) return void(C::Set<kAggFixedQuad>(value, QuadOfRect(r)));
  C::WrongKind(value, accepted);
}

void FromFixedQuad(CAgg& value, const AggKindSet& accepted) {
  const FixedQuad q = C::Get<kAggFixedQuad>(value);
  if (accepted.Has(kAggArray)) return SetArray(value, FixedArray(QuadNumbers(q)));
  if (C::WantsObject(accepted))
    return C::SetObject(value, C::NewFixedArrayObject(value, QuadNumbers(q)), accepted);
  if (accepted.Has(kAggFixedRect)) return void(C::Set<kAggFixedRect>(value, BoundsOfQuad(q)));
  // The centre is that of the bounding rectangle, which for an irregular quad need not be the mean
  // of its corners.
  if (accepted.Has(kAggFixedPoint))
    return void(C::Set<kAggFixedPoint>(value, CentreOfRect(BoundsOfQuad(q))));
  C::WrongKind(value, accepted);
}

void FromFixedMatrix(CAgg& value, const AggKindSet& accepted) {
  const FixedMatrix m = C::Get<kAggFixedMatrix>(value);
  if (accepted.Has(kAggArray)) return SetArray(value, FixedArray(MatrixNumbers(m)));
  if (C::WantsObject(accepted))
    return C::SetObject(value, C::NewFixedArrayObject(value, MatrixNumbers(m)), accepted);
  C::WrongKind(value, accepted);
}

void FromIntRect(CAgg& value, const AggKindSet& accepted) {
  const IntRect r = C::Get<kAggIntRect>(value);
  if (!accepted.Has(kAggArray) && !C::WantsObject(accepted)) return C::WrongKind(value, accepted);
  CAggArray array;
  // The second and third fields change places in the array. FromArray swaps elements 1 and 2 again
  // when it fills the record, so a round trip restores it.
  for (const std::int32_t n : {r.w0, r.w2, r.w1, r.w3}) array.PushBack(CAgg(n));
  SetArray(value, std::move(array));
  // There is no direct way from this record to an object, so the array just stored is converted
  // again. The test at the top has made sure that an object is accepted, which FromArray can make.
  if (!accepted.Has(kAggArray)) C::Convert(value, accepted);
}

void FromDoubleRect(CAgg& value, const AggKindSet& accepted) {
  if (accepted.Has(kAggDoubleRect)) return;
  const DoubleRect r = *C::Get<kAggDoubleRect>(value);
  if (accepted.Has(kAggArray))
    return SetArray(value, DoubleArray({r.left, r.bottom, r.right, r.top}));
  if (C::WantsObject(accepted))
    return C::SetObject(value, C::NewRealArrayObject(value, {r.left, r.bottom, r.right, r.top}),
                        accepted);
  // The point is tested before the fixed rectangle, so a caller that accepts both gets the centre.
  if (accepted.Has(kAggFixedPoint))
    return void(C::Set<kAggFixedPoint>(value, FixedPointFromDoublePoint(r.GetCenter())));
  if (accepted.Has(kAggFixedRect))
    return void(C::Set<kAggFixedRect>(value, FixedRectFromDoubleRect(r)));
  C::WrongKind(value, accepted);
}

// ---- dictionaries and arrays ----

SXAtom AtomOfKey(const TextString* key) {
  return gHost.core->InternAtom(BytesAs(key, kTextPDF).c_str());
}

/// The index a key names, for a dictionary becoming an array; -1 for a key
/// that reads as a negative number (skipped). Raises beyond the array limit.
std::int64_t IndexOfKeyText(const std::string& text) {
  const std::int32_t index = ReadLeadingInt(text);
  // The largest index that passes is 1048575, and the array it asks for has 1048576 elements,
  // exactly what Resize still allows.
  if (index >= kMaxAggArraySize)
    RaiseHostError(kErrBadIndex,
                   "a list index outside what a list may hold");  // a key such as "2000000000"
                                                                  // would size the array
  return index;
}

template <typename Dict, typename KeyText>
CAggArray ArrayFromDict(Dict& dict, KeyText keyText) {
  // The result is built apart from the value, so a key that raises leaves the dictionary as it
  // was.
  CAggArray array;
  for (auto& [key, entry] : dict) {
    const std::int64_t index = IndexOfKeyText(keyText(key));
    if (index < 0) continue;
    // The array grows to the highest index met, and gaps stay empty: keys "0" and "3" give four
    // elements, of which 1 and 2 are empty.
    if (static_cast<std::size_t>(index) >= array.size()) array.Resize(index + 1);
    array[index] = entry;
  }
  return array;
}

void FromStringDict(CAgg& value, const AggKindSet& accepted) {
  // The reference points into the payload, so it must not be used after a Set. The new container
  // is therefore filled by copying and stored last.
  CAggStringDict& dict = *C::Get<kAggStringDict>(value);
  if (accepted.Has(kAggAtomDict)) {
    auto atoms = std::make_unique<CAggAtomDict>();
    // Text keys of different kinds can have the same single-byte form and so fall on one atom. The
    // entry later in key order then replaces the earlier one.
    for (auto& [key, entry] : dict) (*atoms)[AtomOfKey(key.get())] = entry;
    return void(C::Set<kAggAtomDict>(value, std::move(atoms)));
  }
  if (accepted.Has(kAggArray)) {
    CAggArray array = ArrayFromDict(
        dict, [](const CTextStringPtr& key) { return BytesAs(key.get(), kTextHostScript); });
    return SetArray(value, std::move(array));
  }
  if (C::WantsObject(accepted)) return C::SetObject(value, C::StringDictObject(value), accepted);
  C::WrongKind(value, accepted);
}

void FromAtomDict(CAgg& value, const AggKindSet& accepted) {
  CAggAtomDict& dict = *C::Get<kAggAtomDict>(value);
  if (accepted.Has(kAggStringDict)) {
    // The new dictionary sorts by text and not by atom, so the order of a walk can change: the
    // atoms "10" and "9" are met as "9", then "10".
    auto texts = std::make_unique<CAggStringDict>();
    for (auto& [atom, entry] : dict) {
      const CTextStringPtr key(TextString::Create(gHost.core->AtomText(atom), kTextPDF));
      (*texts)[key.get()] = entry;
    }
    return void(C::Set<kAggStringDict>(value, std::move(texts)));
  }
  if (accepted.Has(kAggArray)) {
    CAggArray array =
        ArrayFromDict(dict, [](SXAtom atom) { return std::string(gHost.core->AtomText(atom)); });
    return SetArray(value, std::move(array));
  }
  if (C::WantsObject(accepted)) return C::SetObject(value, C::AtomDictObject(value), accepted);
  C::WrongKind(value, accepted);
}

// An index past the end reads as 0.0, which lets short arrays fill a record partly. Reading
// converts the element itself to a double, so the source array changes. The callers replace that
// array right afterwards.
double ElementDouble(CAggArray& array, std::size_t i) {
  return i < array.size() ? array[i].AsDouble() : 0.0;
}
Fixed ElementFixed(CAggArray& array, std::size_t i) { return FixedOf(ElementDouble(array, i)); }

ColorValue ColorOfArray(CAggArray& array) {
  ColorValue color{};
  if (array.empty()) return color;
  // A copy, so that finding out the colour space does not convert element 0 of the array.
  CAgg head = array[0];
  // An integer or a text stays as it is. An atom becomes text, because FromAtom tests for text
  // before integer.
  head.ConvertToOneOf({kAggInt, kAggText});
  if (head.GetKind() == kAggInt) {
    // Just the low byte counts, so 257 reads as 1. A byte above kColorCMYK means no colour.
    const auto low = static_cast<std::uint8_t>(head.AsInt() & 0xFF);
    color.space = low > kColorCMYK ? std::uint8_t{kColorNone} : low;
  } else {
    const std::string name = BytesAs(head.AsTextString(), kTextPDF);
    const auto is = [&](const char* other) {
      const CTextStringPtr a(TextString::Create(name.c_str(), kTextPDF));
      const CTextStringPtr b(TextString::Create(other, kTextPDF));
      return TextString::CompareNoCase(a.get(), b.get()) == 0;
    };
    // The comparison ignores case, so "rgb" is RGB too. A name that matches none of the three is
    // gray, which covers the "G" that FromColor writes.
    color.space = is("RGB")    ? kColorRGB
                  : is("CMYK") ? kColorCMYK
                  : is("T")    ? kColorNone
                               : kColorGray;
  }
  // At most four components are read, whatever the space needs. Those the array lacks keep the
  // value they had in the new record, and elements after the fifth are ignored.
  for (std::size_t i = 1; i <= 4 && i < array.size(); ++i)
    color.components[i - 1] = ElementFixed(array, i);
  return color;
}

void FromArray(CAgg& value, const AggKindSet& accepted) {
  CAggArray& array = C::Array(value);
  // Dictionaries come before objects, and objects before records. Asked for anything but an array,
  // an array therefore becomes a string dictionary.
  if (accepted.Has(kAggStringDict)) {
    auto dict = std::make_unique<CAggStringDict>();
    // Keys are the decimal indexes, so ArrayFromDict can restore the array: "a", "b" becomes "0" =
    // "a", "1" = "b" and back again.
    for (std::size_t i = 0; i < array.size(); ++i) {
      const CTextStringPtr key(
          TextString::Create(IntText(static_cast<std::int32_t>(i)).c_str(), kTextPDF));
      (*dict)[key.get()] = array[i];
    }
    return void(C::Set<kAggStringDict>(value, std::move(dict)));
  }
  if (accepted.Has(kAggAtomDict)) {
    auto dict = std::make_unique<CAggAtomDict>();
    for (std::size_t i = 0; i < array.size(); ++i)
      (*dict)[gHost.core->InternAtom(IntText(static_cast<std::int32_t>(i)).c_str())] = array[i];
    return void(C::Set<kAggAtomDict>(value, std::move(dict)));
  }
  if (C::WantsObject(accepted)) return C::SetObject(value, C::ArrayObject(value), accepted);
  if (accepted.Has(kAggColor)) return void(C::Set<kAggColor>(value, ColorOfArray(array)));
  if (accepted.Has(kAggIntRect)) {
    IntRect r{};
    // Fewer than four elements leave the default record, with nothing filled in partly. Elements
    // past the fourth are ignored.
    if (array.size() >= 4)
      r = IntRect{array[0].AsInt(), array[2].AsInt(), array[1].AsInt(), array[3].AsInt()};
    return void(C::Set<kAggIntRect>(value, r));
  }
  if (accepted.Has(kAggFixedPoint)) {
    // Takes the first two elements as x and y. An empty array gives the origin.
    const FixedPoint p{ElementFixed(array, 0), ElementFixed(array, 1)};
    return void(C::Set<kAggFixedPoint>(value, p));
  }
  if (accepted.Has(kAggFixedQuad)) {
    Fixed n[8] = {};
    // A short array leaves the remaining coordinates at zero: six numbers set three corners and
    // put the fourth at the origin.
    for (std::size_t i = 0; i < 8 && i < array.size(); ++i) n[i] = ElementFixed(array, i);
    const FixedQuad q{{n[0], n[1]}, {n[2], n[3]}, {n[4], n[5]}, {n[6], n[7]}};
    return void(C::Set<kAggFixedQuad>(value, q));
  }
  if (accepted.Has(kAggFixedRect)) {
    FixedRect r{};
    // Unlike the integer rectangle, a short array is used as far as it goes: 1, 2 gives left 1,
    // bottom 2, right 0 and top 0.
    if (!array.empty()) {
      r.left = ElementFixed(array, 0);
      r.bottom = ElementFixed(array, 1);
      r.right = ElementFixed(array, 2);
      r.top = ElementFixed(array, 3);
    }
    return void(C::Set<kAggFixedRect>(value, r));
  }
  if (accepted.Has(kAggDoubleRect)) {
    auto r = std::make_unique<DoubleRect>();
    // Needs exactly four elements. With three or five the rectangle stays at its default, where
    // the fixed rectangle above would have used the numbers there are.
    if (array.size() == 4) {
      r->left = ElementDouble(array, 0);
      r->bottom = ElementDouble(array, 1);
      r->right = ElementDouble(array, 2);
      r->top = ElementDouble(array, 3);
    }
    return void(C::Set<kAggDoubleRect>(value, std::move(r)));
  }
  if (accepted.Has(kAggFixedMatrix)) {
    // Starts from the identity, so a missing number keeps its neutral value: the array 2 sets a to
    // 2 and leaves d at 1, and an empty array gives the identity, as an empty value does in
    // Fallback.
    FixedMatrix m = kIdentityFixedMatrix;
    Fixed* fields[] = {&m.a, &m.b, &m.c, &m.d, &m.h, &m.v};
    for (std::size_t i = 0; i < 6 && i < array.size(); ++i) *fields[i] = ElementFixed(array, i);
    return void(C::Set<kAggFixedMatrix>(value, m));
  }
  C::WrongKind(value, accepted);
}

// ---- streams, shared objects, icons ----

constexpr std::size_t kStreamBlock = 4094;

CTextStringPtr ReadStreamText(SXStream stream) {
  CTextStringPtr text;
  if (stream == nullptr) return CTextStringPtr(TextString::Create(nullptr, kTextPDF));
  // Each block is followed by two zero bytes, so it reads as a C text or a
  // UTF-16 run.
  char block[kStreamBlock + 2];
  // Decided once, from the first block, and kept for the whole stream.
  bool marked = false;
  for (;;) {
    std::size_t offset = 0;
    if (marked) {  // later blocks of a marked text are read behind a copy of the mark
      block[0] = '\xFE';
      block[1] = '\xFF';
      offset = 2;
    }
    // Full reads keep two-byte units whole. In a marked text the first block is the mark and 4092
    // bytes, and each later one is 4092 bytes behind the copied mark, so both hold 2046 units.
    const std::size_t count =
        gHost.support->ReadFile(block + offset, 1, kStreamBlock - offset, stream);
    // Nothing read ends the loop, and the text gathered so far is the result.
    if (count < 1) break;
    block[offset + count] = 0;
    block[offset + count + 1] = 0;
    if (!text) {
      // The count is tested first, because after a one-byte read the second byte is not data from
      // the stream.
      marked = count >= 2 && block[0] == '\xFE' && block[1] == '\xFF';
      text.reset(TextString::NewWithLength(0, marked ? kTextUnicode : kTextPDF));
      TextString::SetBytes(text.get(), block, marked ? kTextUnicode : kTextPDF,
                           static_cast<std::int32_t>(count));
    } else {
      // No length or kind is passed, so the block itself has to show both. That is why it carries
      // its own mark and ends in zero bytes.
      TextString::AppendBytes(text.get(), block);
    }
  }
  // A stream that gave no bytes yields an empty text and not a null one.
  if (!text) text.reset(TextString::Create(nullptr, kTextPDF));
  return text;
}

void FromStream(CAgg& value, const AggKindSet& accepted) {
  // A second reference, which keeps the stream record alive after the value lets go of it below.
  AggStreamPtr record = C::Get<kAggStream>(value);
  if (accepted.Has(kAggStream) && record->stream) return;
  // False when nothing but kind 0 is accepted, as in Clear. The stream is then released without
  // being read. The loop starts at 1 because kind 0 is in every set.
  bool others = false;
  for (int kind = 1; kind < kAggKindCount; ++kind)
    others = others || accepted.Has(static_cast<AggKind>(kind));
  CTextStringPtr text;
  // Read before the release below, since finishing the record may close the stream. Reading also
  // moves the stream's position for other holders.
  if (others) text = ReadStreamText(record->stream);
  // The last holder closes a flagged stream; other holders keep it open.
  C::Set<kAggEmpty>(value);
  // The value has already dropped its reference, so a count of 1 means the local one is the last.
  // A stream held by this value alone goes from 2 to 1 and is finished. With one more holder it
  // goes from 3 to 2 and stays open.
  if (record.use_count() == 1) record->Finish();
  record.reset();
  if (!others) return;
  C::Set<kAggText>(value, std::move(text));
  // Any other target is reached from the text, so a stream holding "42" that is asked for an
  // integer goes through the text "42".
  if (!accepted.Has(kAggText)) C::Convert(value, accepted);
}

void FromIcon(CAgg& value, const AggKindSet& accepted) {
  if (accepted.Has(kAggBool))
    return void(C::Set<kAggBool>(value, C::Get<kAggIcon>(value) != nullptr));
  C::WrongKind(value, accepted);
}

}  // namespace

// ---- the dispatcher ----

void AggConverter::Fallback(CAgg& value, const AggKindSet& accepted) {
  // The table's order counts, not the caller's: an empty value asked for an integer or a text
  // becomes an empty text, because kAggText stands before kAggInt.
  for (const AggKind kind : kFallbackOrder) {
    if (!accepted.Has(kind)) continue;
    switch (kind) {
      case kAggZilObj:
        Set<kAggZilObj>(value, ZilObj{});
        break;
      case kAggZilShadow:
        Set<kAggZilShadow>(value, AggShadow{});
        break;
      case kAggZilDoc:
        Set<kAggZilDoc>(value, nullptr);
        break;
      case kAggAnnot:
        Set<kAggAnnot>(value, nullptr);
        break;
      case kAggPage:
        // With no argument the page reference is default-made.
        Set<kAggPage>(value);
        break;
      case kAggDoc:
        Set<kAggDoc>(value, nullptr);
        break;
      case kAggStream:
        Set<kAggStream>(value, std::make_shared<AggStream>());
        break;
      case kAggHostText:
        Set<kAggHostText>(value, std::make_unique<CHostText>());
        break;
      case kAggText:
        Set<kAggText>(value, TextString::Create(nullptr, kTextPDF));
        break;
      case kAggInt:
        Set<kAggInt>(value, 0);
        break;
      case kAggAtom:
        Set<kAggAtom>(value, kNullAtom);
        break;
      case kAggBool:
        Set<kAggBool>(value, false);
        break;
      case kAggDouble:
        Set<kAggDouble>(value, 0.0);
        break;
      case kAggColor:
        Set<kAggColor>(value, ColorValue{});
        break;
      case kAggDate:
        // The date of second 0, as an integer 0 would give, and not a zeroed record.
        Set<kAggDate>(value, agg_dates::FromSeconds(0));
        break;
      case kAggFixedPoint:
        Set<kAggFixedPoint>(value, FixedPoint{});
        break;
      case kAggFixedRect:
        Set<kAggFixedRect>(value, FixedRect{});
        break;
      case kAggDoubleRect:
        Set<kAggDoubleRect>(value, std::make_unique<DoubleRect>());
        break;
      case kAggFixedQuad:
        Set<kAggFixedQuad>(value, FixedQuad{});
        break;
      case kAggFixedMatrix:
        // A matrix defaults to the identity and not to zeros, so applying it changes nothing.
        Set<kAggFixedMatrix>(value, kIdentityFixedMatrix);
        break;
      case kAggAtomDict:
        Set<kAggAtomDict>(value, std::make_unique<CAggAtomDict>());
        break;
      case kAggStringDict:
        Set<kAggStringDict>(value, std::make_unique<CAggStringDict>());
        break;
      case kAggArray:
        Set<kAggArray>(value, std::make_unique<CAggArray>());
        break;
      case kAggShared:
        Set<kAggShared>(value, new CPDActionClipboardData);
        break;
      case kAggIcon:
        Set<kAggIcon>(value, nullptr);
        break;
      case kAggIntRect:
        Set<kAggIntRect>(value, IntRect{});
        break;
      default:
        continue;
    }
    return;
  }
  // Reached when no kind but kind 0 is accepted. Kind 0 is not in the table, so an accepted set
  // that also names another kind does not end here.
  Set<kAggEmpty>(value);
}

void AggConverter::SetObject(CAgg& value, ZilObj object, const AggKindSet& accepted) {
  // Stored as kind 1 first, because FromLowLevel takes its object from the value.
  Set<kAggZilObj>(value, object);
  // Without kind 1 accepted the object becomes a shared one.
  if (!accepted.Has(kAggZilObj)) FromLowLevel(value, accepted);
}

void AggConverter::ViaText(CAgg& value, CTextStringPtr text, const AggKindSet& accepted) {
  // The text is a step on the way: the text's converter picks the target.
  AggKindSet onward = accepted;
  // With kAggText left in the set, Convert would stop at the text just stored. For the integer 42
  // asked for a host text or a text, removing it makes FromText go on to the host text.
  onward.Remove(kAggText);
  Set<kAggText>(value, std::move(text));
  Convert(value, onward);
}

// Converters such as FromInt have no branch for their own kind and would end in WrongKind, so
// callers must first check whether the value already fits. ConvertTo and ConvertToOneOfKinds do
// that. The converters also call back here after storing an intermediate text or array.
void AggConverter::Convert(CAgg& value, const AggKindSet& accepted) {
  switch (value.GetKind()) {
    case kAggEmpty:
      return Fallback(value, accepted);
    case kAggZilObj:
    case kAggZilDoc:
    case kAggAnnot:
    case kAggPage:
    case kAggDoc:
    case kAggZilShadow:
      return FromLowLevel(value, accepted);
    case kAggHostText:
      return FromHostText(value, accepted);
    case kAggText:
      if (accepted.Has(kAggText)) return;
      return FromText(value, accepted);
    case kAggAtom:
      return FromAtom(value, accepted);
    case kAggInt:
      return FromInt(value, accepted);
    case kAggBool:
      return FromBool(value, accepted);
    case kAggDouble:
      return FromDouble(value, accepted);
    case kAggColor:
      return FromColor(value, accepted);
    case kAggDate:
      return FromDate(value, accepted);
    case kAggFixedRect:
      return FromFixedRect(value, accepted);
    case kAggFixedPoint:
      return FromFixedPoint(value, accepted);
    case kAggFixedQuad:
      return FromFixedQuad(value, accepted);
    case kAggFixedMatrix:
      return FromFixedMatrix(value, accepted);
    case kAggStringDict:
      return FromStringDict(value, accepted);
    case kAggAtomDict:
      return FromAtomDict(value, accepted);
    case kAggArray:
      return FromArray(value, accepted);
    case kAggStream:
      return FromStream(value, accepted);
    case kAggShared:
      // A counted object has no converter, so it cannot become a value of another kind.
      return WrongKind(value, accepted);
    case kAggIcon:
      return FromIcon(value, accepted);
    case kAggIntRect:
      return FromIntRect(value, accepted);
    case kAggDoubleRect:
      return FromDoubleRect(value, accepted);
  }
}

// ---- CAgg entry points ----

namespace {
bool AlwaysReconverts(AggKind kind) { return kind == kAggZilObj || kind == kAggZilShadow; }
}  // namespace

void CAgg::Convert(const AggKindSet& accepted) { AggConverter::Convert(*this, accepted); }

void CAgg::ConvertTo(AggKind kind) {
  if (GetKind() == kind && !AlwaysReconverts(kind)) return;
  Convert(AggKindSet{kind});
}

void CAgg::ConvertToOneOf(std::initializer_list<AggKind> kinds) {
  ConvertToOneOfKinds(std::vector<AggKind>(kinds));
}

void CAgg::ConvertToOneOfKinds(const std::vector<AggKind>& kinds) {
  // A value that already has a listed kind keeps it, even if the converters would prefer another.
  // This is also how an empty value stays empty when kAggEmpty is listed: Convert would give it
  // the default of another accepted kind.
  for (const AggKind kind : kinds)
    if (GetKind() == kind && !AlwaysReconverts(kind)) return;
  Convert(AggKindSet(kinds));
}

void CAgg::ConvertToNoneOf(std::initializer_list<AggKind> kinds) {
  ConvertToNoneOfKinds(std::vector<AggKind>(kinds));
}

void CAgg::ConvertToNoneOfKinds(const std::vector<AggKind>& kinds) {
  // A value of an unlisted kind is left alone. Otherwise every unlisted kind is accepted and the
  // converter takes its first preference: an integer that may not stay one becomes a double.
  for (const AggKind kind : kinds)
    if (GetKind() == kind) return Convert(AggKindSet::AllBut(kinds));
}

void CAgg::ConvertLowLevelLeaves() {
  switch (GetKind()) {
    case kAggStringDict:
      // The walk is not const, so a dictionary with shared entries first takes its own copy, and
      // the dictionaries it shared them with keep theirs unconverted. Entries change in place and
      // keys stay the same.
      for (auto& [key, entry] : *Get<kAggStringDict>()) entry.ConvertLowLevelLeaves();
      break;
    case kAggAtomDict:
      for (auto& [atom, entry] : *Get<kAggAtomDict>()) entry.ConvertLowLevelLeaves();
      break;
    case kAggArray:
      for (CAgg& element : ArrayPayload()) element.ConvertLowLevelLeaves();
      break;
    default:
      // Leaves of other kinds are not touched. For a stream, text is among the accepted kinds, so
      // FromStream reads it, releases it and stops at the text.
      ConvertToNoneOf({kAggZilObj, kAggStream});
      break;
  }
}

}  // namespace vidadi
