/*
 * Gives CAgg, a value holding one of many payload kinds in a variant indexed by AggKind, its
 * construction, copying, moving, release, equality and typed access. The constructors select the
 * alternative by index, and the other members switch on that kind. The As... accessors convert the
 * value in place before handing out its payload, so asking for another kind changes the value
 * itself. Most payloads clean up through their destructors, but shared pointers and shadows are
 * raw counted references that CopyFrom and ReleasePayload must keep balanced.
 */
#include "core/agg/agg.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "core/agg/agg_containers.h"
#include "core/agg/agg_lowlevel.h"
#include "core/host/cached_atom.h"
#include "core/host/host_tables.h"

namespace vidadi {

// ---- payload records ----

namespace {
// Takes a further reference for the page of a copied AggPageRef, so that source and copy each hold
// their own. A null page passes through uncounted.
PDPage WithAddedRef(PDPage page) {
  if (page) agg_lowlevel::AddPageRef(page);
  return page;
}
}  // namespace

AggPageRef::AggPageRef(const AggPageRef& other) : page_(WithAddedRef(other.get())) {}

AggStream::~AggStream() { Finish(); }

void AggStream::Finish() {
  // The member is cleared before the close, so a Finish called by hand and the one from the
  // destructor close the stream once. With closeFlag 0 the stream is dropped here but left open.
  SXStream held = std::exchange(stream, nullptr);
  if (held && closeFlag != 0) gHost.support->CloseStream(held);
}

// The last release deletes the object, so it must have been made with new, and a caller must not
// touch it after giving up its reference.
void CVoidStarRefCnt::Release() {
  if (--count_ == 0) delete this;
}

// ---- kind sets ----

AggKindSet::AggKindSet(std::initializer_list<AggKind> kinds) : AggKindSet() {
  for (const AggKind kind : kinds) Add(kind);
}

AggKindSet::AggKindSet(const std::vector<AggKind>& kinds) : AggKindSet() {
  for (const AggKind kind : kinds) Add(kind);
}

// Starts from every kind and takes out the listed ones. kAggEmpty stays accepted even when listed:
// AllBut({kAggEmpty, kAggInt}) refuses kAggInt alone.
AggKindSet AggKindSet::AllBut(const std::vector<AggKind>& kinds) {
  AggKindSet set;
  for (int kind = 0; kind < kAggKindCount; ++kind) set.Add(static_cast<AggKind>(kind));
  for (const AggKind kind : kinds)
    if (kind != kAggEmpty) set.accepted_[kind] = false;
  return set;
}

// ---- construction ----

CAgg::CAgg(ZilObj object) : payload_(std::in_place_index<kAggZilObj>, object) {}
CAgg::CAgg(ZilDoc doc) : payload_(std::in_place_index<kAggZilDoc>, doc) {}
CAgg::CAgg(PDAnnot annot) : payload_(std::in_place_index<kAggAnnot>, annot) {}
// The page reference is moved in, so the caller's ScopedPDPage gives it up and no extra reference
// is taken.
CAgg::CAgg(ScopedPDPage page) : payload_(std::in_place_index<kAggPage>, std::move(page)) {}
// The bare handle is stored without taking a reference, and ReleasePayload gives none back; the
// value does not keep the document open.
CAgg::CAgg(PDDoc doc) : payload_(std::in_place_index<kAggDoc>, doc) {}
CAgg::CAgg(const CHostText& text)
    : payload_(std::in_place_index<kAggHostText>, std::make_unique<CHostText>(text)) {}
// The text is cloned, so the caller keeps its own. A null pointer is not cloned but replaced by a
// TextString created from null.
CAgg::CAgg(const TextString* text)
    : payload_(std::in_place_index<kAggText>,
               text ? TextString::Clone(text) : TextString::Create(nullptr, kTextPDF)) {}
// The atom is looked up now and stored as a plain SXAtom; the value keeps no tie to the
// CachedAtom.
CAgg::CAgg(CachedAtom& atom) : payload_(std::in_place_index<kAggAtom>, atom.Get()) {}
CAgg::CAgg(SXAtom atom) : payload_(std::in_place_index<kAggAtom>, atom) {}
CAgg::CAgg(std::int32_t value) : payload_(std::in_place_index<kAggInt>, value) {}
CAgg::CAgg(bool value) : payload_(std::in_place_index<kAggBool>, value) {}
CAgg::CAgg(double value) : payload_(std::in_place_index<kAggDouble>, value) {}
CAgg::CAgg(const ColorValue& color) : payload_(std::in_place_index<kAggColor>, color) {}
CAgg::CAgg(const DateTimeRec& date) : payload_(std::in_place_index<kAggDate>, date) {}
CAgg::CAgg(const FixedRect& rect) : payload_(std::in_place_index<kAggFixedRect>, rect) {}
CAgg::CAgg(const FixedPoint& point) : payload_(std::in_place_index<kAggFixedPoint>, point) {}
CAgg::CAgg(const FixedQuad& quad) : payload_(std::in_place_index<kAggFixedQuad>, quad) {}
CAgg::CAgg(const FixedMatrix& matrix) : payload_(std::in_place_index<kAggFixedMatrix>, matrix) {}
CAgg::CAgg(Icon icon) : payload_(std::in_place_index<kAggIcon>, icon) {}
CAgg::CAgg(const IntRect& rect) : payload_(std::in_place_index<kAggIntRect>, rect) {}
CAgg::CAgg(const DoubleRect& rect)
    : payload_(std::in_place_index<kAggDoubleRect>, std::make_unique<DoubleRect>(rect)) {}

CAgg::CAgg(const CAgg& source) { CopyFrom(source); }

// A moved-from variant stays on the same alternative, and a raw pointer in it is merely copied.
// Without the reset to kAggEmpty, both values would release the same shared or shadow reference.
// The reset also keeps a null text or dictionary pointer from staying behind under its old kind,
// where CopyFrom would dereference it.
CAgg::CAgg(CAgg&& source) noexcept : payload_(std::move(source.payload_)) {
  source.payload_.emplace<kAggEmpty>();
}

// Because the copy is finished before anything is released, an exception while copying leaves this
// value as it was. It also makes an assignment such as value = value.AsArray()[0] work.
CAgg& CAgg::operator=(const CAgg& source) {
  if (this != &source) {
    // Copy first: the source may live inside this value's payload.
    CAgg copy(source);
    *this = std::move(copy);
  }
  return *this;
}

CAgg& CAgg::operator=(CAgg&& source) noexcept {
  if (this != &source) {
    // The old payload goes first, since assigning the variant would overwrite a counted raw
    // pointer without releasing it. The source must therefore not live inside this value's
    // payload; the copy assignment meets this by moving from a local.
    ReleasePayload();
    payload_ = std::move(source.payload_);
    source.payload_.emplace<kAggEmpty>();
  }
  return *this;
}

CAgg::~CAgg() { ReleasePayload(); }

void CAgg::ReleasePayload() {
  // Owning payloads release through their destructors; the two counted raw
  // references are released here.
  if (auto* shared = std::get_if<kAggShared>(&payload_)) {
    // The reference must be given up while the variant still holds the pointer, as the emplace at
    // the end discards it.
    if (*shared) (*shared)->Release();
  } else if (auto* shadow = std::get_if<kAggZilShadow>(&payload_)) {
    if (shadow->ref) agg_lowlevel::ReleaseShadow(shadow->ref);
  }
  // Destroys whatever owning payload is left and marks the value empty, so a second call finds
  // nothing to release.
  payload_.emplace<kAggEmpty>();
}

// Expects a value that holds no counted reference, as in the copy constructor, because the emplace
// calls would drop a shared or shadow pointer unreleased. A new kind needs a case here, or its
// copies come out without the payload.
void CAgg::CopyFrom(const CAgg& source) {
  switch (source.GetKind()) {
    case kAggHostText:
      payload_.emplace<kAggHostText>(std::make_unique<CHostText>(*source.Get<kAggHostText>()));
      break;
    case kAggText:
      payload_.emplace<kAggText>(TextString::Clone(source.Get<kAggText>().get()));
      break;
    case kAggZilShadow:
      // The copy gets a shadow reference of its own from CopyShadow, to match the one its
      // ReleasePayload gives back; a null reference stays null.
      payload_.emplace<kAggZilShadow>(
          AggShadow{source.Get<kAggZilShadow>().ref
                        ? agg_lowlevel::CopyShadow(source.Get<kAggZilShadow>().ref)
                        : nullptr});
      break;
    case kAggStringDict:
      payload_.emplace<kAggStringDict>(
          std::make_unique<CAggStringDict>(*source.Get<kAggStringDict>()));
      break;
    case kAggAtomDict:
      payload_.emplace<kAggAtomDict>(std::make_unique<CAggAtomDict>(*source.Get<kAggAtomDict>()));
      break;
    case kAggArray:
      // Reading through ArrayPayload turns a null array pointer in the source into a real, empty
      // array in the copy.
      payload_.emplace<kAggArray>(std::make_unique<CAggArray>(source.ArrayPayload()));
      break;
    case kAggShared: {
      CVoidStarRefCnt* shared = source.Get<kAggShared>();
      // Counted here because ReleasePayload of the copy will call Release once; both values then
      // point at the same object.
      if (shared) shared->AddRef();
      payload_.emplace<kAggShared>(shared);
      break;
    }
    case kAggDoubleRect:
      payload_.emplace<kAggDoubleRect>(std::make_unique<DoubleRect>(*source.Get<kAggDoubleRect>()));
      break;
    case kAggEmpty:
      payload_.emplace<kAggEmpty>();
      break;
    case kAggZilObj:
      payload_.emplace<kAggZilObj>(source.Get<kAggZilObj>());
      break;
    case kAggZilDoc:
      payload_.emplace<kAggZilDoc>(source.Get<kAggZilDoc>());
      break;
    case kAggAnnot:
      payload_.emplace<kAggAnnot>(source.Get<kAggAnnot>());
      break;
    case kAggPage:
      payload_.emplace<kAggPage>(source.Get<kAggPage>());
      break;
    case kAggDoc:
      payload_.emplace<kAggDoc>(source.Get<kAggDoc>());
      break;
    case kAggAtom:
      payload_.emplace<kAggAtom>(source.Get<kAggAtom>());
      break;
    case kAggInt:
      payload_.emplace<kAggInt>(source.Get<kAggInt>());
      break;
    case kAggBool:
      payload_.emplace<kAggBool>(source.Get<kAggBool>());
      break;
    case kAggDouble:
      payload_.emplace<kAggDouble>(source.Get<kAggDouble>());
      break;
    case kAggColor:
      payload_.emplace<kAggColor>(source.Get<kAggColor>());
      break;
    case kAggDate:
      payload_.emplace<kAggDate>(source.Get<kAggDate>());
      break;
    case kAggFixedRect:
      payload_.emplace<kAggFixedRect>(source.Get<kAggFixedRect>());
      break;
    case kAggFixedPoint:
      payload_.emplace<kAggFixedPoint>(source.Get<kAggFixedPoint>());
      break;
    case kAggFixedQuad:
      payload_.emplace<kAggFixedQuad>(source.Get<kAggFixedQuad>());
      break;
    case kAggFixedMatrix:
      payload_.emplace<kAggFixedMatrix>(source.Get<kAggFixedMatrix>());
      break;
    // Streams share one record, so a closing stream closes once.
    case kAggStream:
      payload_.emplace<kAggStream>(source.Get<kAggStream>());
      break;
    case kAggIcon:
      payload_.emplace<kAggIcon>(source.Get<kAggIcon>());
      break;
    case kAggIntRect:
      payload_.emplace<kAggIntRect>(source.Get<kAggIntRect>());
      break;
  }
}

// ---- equality ----

namespace {

// Entries are paired by position, so both dictionaries must iterate in the same order. Keys are
// compared by their text, since equal keys in two dictionaries are separate TextString objects
// with different addresses.
bool DictsEqual(const CAggStringDict& a, const CAggStringDict& b) {
  // The three-iterator std::equal does not check where the second range ends, so the sizes must
  // match first.
  if (a.size() != b.size()) return false;
  return std::equal(a.begin(), a.end(), b.begin(), [](const auto& x, const auto& y) {
    return TextString::Compare(x.first.get(), y.first.get()) == 0 && x.second == y.second;
  });
}

// For containers whose elements compare correctly with ==. The string dictionary needs DictsEqual
// instead, as == on its keys would compare pointers.
template <typename Container>
bool SameElements(const Container& a, const Container& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

}  // namespace

bool operator==(const CAgg& a, const CAgg& b) {
  // Nothing is converted for a comparison: an integer 1 and a double 1.0 are unequal.
  if (a.GetKind() != b.GetKind()) return false;
  switch (a.GetKind()) {
    case kAggEmpty:
      return true;
    case kAggZilObj:
      return agg_lowlevel::ObjectsEqual(a.Get<kAggZilObj>(), b.Get<kAggZilObj>());
    case kAggZilDoc:
      return a.Get<kAggZilDoc>() == b.Get<kAggZilDoc>();
    case kAggAnnot:
      return agg_lowlevel::AnnotsEqual(a.Get<kAggAnnot>(), b.Get<kAggAnnot>());
    case kAggPage:
      return agg_lowlevel::PagesEqual(a.Get<kAggPage>().get(), b.Get<kAggPage>().get());
    case kAggDoc:
      return a.Get<kAggDoc>() == b.Get<kAggDoc>();
    case kAggHostText:
      return a.Get<kAggHostText>()->Compare(*b.Get<kAggHostText>()) == 0;
    case kAggText:
      return TextString::Compare(a.Get<kAggText>().get(), b.Get<kAggText>().get()) == 0;
    case kAggAtom:
      return a.Get<kAggAtom>() == b.Get<kAggAtom>();
    case kAggInt:
      return a.Get<kAggInt>() == b.Get<kAggInt>();
    case kAggBool:
      return a.Get<kAggBool>() == b.Get<kAggBool>();
    case kAggDouble:
      // Plain floating-point equality, with no tolerance; a value holding NaN is unequal even to
      // its own copy.
      return a.Get<kAggDouble>() == b.Get<kAggDouble>();
    case kAggColor:
      return ColorValuesEqual(&a.Get<kAggColor>(), &b.Get<kAggColor>());
    case kAggDate:
      return a.Get<kAggDate>() == b.Get<kAggDate>();
    case kAggFixedRect:
      return a.Get<kAggFixedRect>() == b.Get<kAggFixedRect>();
    case kAggFixedPoint:
      return a.Get<kAggFixedPoint>() == b.Get<kAggFixedPoint>();
    case kAggFixedQuad:
      return a.Get<kAggFixedQuad>() == b.Get<kAggFixedQuad>();
    case kAggFixedMatrix:
      return a.Get<kAggFixedMatrix>() == b.Get<kAggFixedMatrix>();
    case kAggZilShadow: {
      const ZilObjShadowRef* x = a.Get<kAggZilShadow>().ref;
      const ZilObjShadowRef* y = b.Get<kAggZilShadow>().ref;
      // Two null shadows are equal and a null one differs from a real one; this also keeps null
      // out of ShadowObject.
      if (!x || !y) return x == y;
      return agg_lowlevel::ObjectsEqual(agg_lowlevel::ShadowObject(x),
                                        agg_lowlevel::ShadowObject(y));
    }
    case kAggStringDict:
      return DictsEqual(*a.Get<kAggStringDict>(), *b.Get<kAggStringDict>());
    case kAggAtomDict:
      return SameElements(*a.Get<kAggAtomDict>(), *b.Get<kAggAtomDict>());
    case kAggArray:
      // A null array pointer reads as an empty array, so the two compare equal.
      return SameElements(a.ArrayPayload(), b.ArrayPayload());
    case kAggStream:
      // Compares the handles and ignores closeFlag.
      return a.Get<kAggStream>()->stream == b.Get<kAggStream>()->stream;
    case kAggShared:
      return a.Get<kAggShared>() == b.Get<kAggShared>();
    case kAggIcon:
      return a.Get<kAggIcon>() == b.Get<kAggIcon>();
    case kAggIntRect:
      return a.Get<kAggIntRect>() == b.Get<kAggIntRect>();
    case kAggDoubleRect:
      return *a.Get<kAggDoubleRect>() == *b.Get<kAggDoubleRect>();
  }
  // Reached by a kind without a case above, whose values would then never be equal, not even to
  // themselves.
  return false;
}

// ---- typed access ----

ZilObj CAgg::AsZilObj(ZilDoc target) {
  // The scope must be set up before ConvertTo and last through it, so that the conversion runs
  // with the target document in place.
  const StConversionTarget scope(*this, target);
  ConvertTo(kAggZilObj);
  return Get<kAggZilObj>();
}

ZilObjShadowRef* CAgg::AsZilObjShadow(ZilDoc target) {
  const StConversionTarget scope(*this, target);
  ConvertTo(kAggZilShadow);
  return Get<kAggZilShadow>().ref;
}

PDAnnot CAgg::AsAnnot() {
  ConvertTo(kAggAnnot);
  return Get<kAggAnnot>();
}
CHostText& CAgg::AsHostText() {
  ConvertTo(kAggHostText);
  return *Get<kAggHostText>();
}
// The text still belongs to this value; the pointer is good until the payload is replaced or the
// value goes away.
TextString* CAgg::AsTextString() {
  ConvertTo(kAggText);
  return Get<kAggText>().get();
}
// The reference leads into the payload, so writing through it changes the value. It dangles once
// the value takes another kind: after AsInt(), a reference kept from AsAtom() must not be used.
SXAtom& CAgg::AsAtom() {
  ConvertTo(kAggAtom);
  return Get<kAggAtom>();
}
std::int32_t& CAgg::AsInt() {
  ConvertTo(kAggInt);
  return Get<kAggInt>();
}
bool& CAgg::AsBool() {
  ConvertTo(kAggBool);
  return Get<kAggBool>();
}
double& CAgg::AsDouble() {
  ConvertTo(kAggDouble);
  return Get<kAggDouble>();
}
ColorValue& CAgg::AsColor() {
  ConvertTo(kAggColor);
  return Get<kAggColor>();
}
DateTimeRec& CAgg::AsDateTime() {
  ConvertTo(kAggDate);
  return Get<kAggDate>();
}
FixedRect& CAgg::AsFixedRect() {
  ConvertTo(kAggFixedRect);
  return Get<kAggFixedRect>();
}
FixedPoint& CAgg::AsFixedPoint() {
  ConvertTo(kAggFixedPoint);
  return Get<kAggFixedPoint>();
}
FixedQuad& CAgg::AsFixedQuad() {
  ConvertTo(kAggFixedQuad);
  return Get<kAggFixedQuad>();
}
FixedMatrix& CAgg::AsFixedMatrix() {
  ConvertTo(kAggFixedMatrix);
  return Get<kAggFixedMatrix>();
}
CAggStringDict& CAgg::AsStringDict() {
  ConvertTo(kAggStringDict);
  return *Get<kAggStringDict>();
}
CAggAtomDict& CAgg::AsAtomDict() {
  ConvertTo(kAggAtomDict);
  return *Get<kAggAtomDict>();
}
CAggArray& CAgg::AsArray() {
  ConvertTo(kAggArray);
  return ArrayPayload();
}
// Hands out the owning pointer itself, so a caller can take or replace the whole array. It may be
// null, unlike the result of AsArray; ArrayPayload copes with a null left behind.
std::unique_ptr<CAggArray>& CAgg::AsArrayRef() {
  ConvertTo(kAggArray);
  return Get<kAggArray>();
}

CAggArray& CAgg::ArrayPayload() {
  auto& array = Get<kAggArray>();
  // The array is made on first use, so callers of the non-const form always get a real one to
  // fill.
  if (!array) array = std::make_unique<CAggArray>();
  return *array;
}

const CAggArray& CAgg::ArrayPayload() const {
  // A const value cannot create its missing array, so such values share this one empty array.
  static const CAggArray kEmpty;
  const auto& array = Get<kAggArray>();
  return array ? *array : kEmpty;
}
// The handle lives in the record that copies share, so storing another stream through this
// reference changes the copies too.
SXStream& CAgg::AsStream() {
  ConvertTo(kAggStream);
  return Get<kAggStream>()->stream;
}
// Converts first, as the flag lives in the stream record. A nonzero flag makes AggStream::Finish
// close the stream, and it holds for copies sharing the record. The returned slot lets the caller
// store the stream in the same step.
SXStream& CAgg::SetStreamKind(std::uint16_t closeFlag) {
  ConvertTo(kAggStream);
  Get<kAggStream>()->closeFlag = closeFlag;
  return Get<kAggStream>()->stream;
}
// Asks without converting, so the value keeps its kind; one that is not a stream answers 0.
std::uint16_t CAgg::StreamCloseFlag() const {
  return GetKind() == kAggStream ? Get<kAggStream>()->closeFlag : std::uint16_t{0};
}
IntRect& CAgg::AsIntRect() {
  ConvertTo(kAggIntRect);
  return Get<kAggIntRect>();
}
DoubleRect& CAgg::AsDoubleRect() {
  ConvertTo(kAggDoubleRect);
  return *Get<kAggDoubleRect>();
}
// No reference is added for the caller, who must call AddRef to keep the object beyond this
// value's hold on it.
CVoidStarRefCnt* CAgg::AsShared() {
  ConvertTo(kAggShared);
  return Get<kAggShared>();
}

}  // namespace vidadi
