// Conversions between CAgg and low-level PDF objects, documents, pages and
// annotations.

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/agg/agg_converter.h"
#include "core/agg/agg_lowlevel.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "zil_table.h"

namespace vidadi {

namespace {

using C = AggConverter;

const ZilTable& Zil() { return *gHost.zil.table; }
const PDModelTable& Model() { return *gHost.pdModel.table; }

bool IsNull(ZilObj object) { return Zil().ObjectType(object) == kZilNull; }

/// Direct numbers, booleans and names, or objects of another document, are
/// copied into the target; everything else is used where it is.
bool NeedsCopy(ZilObj object, ZilDoc target) {
  // With no target document, or with a null object, the answer is settled here, before any
  // document is compared. IntoTarget therefore hands a null object back unchanged.
  if (target == nullptr || IsNull(object)) return false;
  // The less-than test relies on the order of the type codes: the kinds copied as plain values
  // must stay below kZilString. An indirect number already in the target is not a direct scalar,
  // so it is used in place and keeps its identity.
  const bool directScalar = !Zil().IsIndirect(object) && Zil().ObjectType(object) < kZilString;
  return directScalar || Zil().DocOfObject(object) != target;
}

ZilObj IntoTarget(ZilObj object, ZilDoc target) {
  return NeedsCopy(object, target) ? Zil().CopyObject(object, target, true) : object;
}

/// Counts nesting while containers become objects: a value deeper than any
/// real one is refused instead of exhausting the stack.
class StNestingGuard {
 public:
  // The count rises first and is then compared, so a depth equal to kMaxAggNesting still passes
  // and the next one is refused. A constructor that throws gets no destructor call, which is why
  // the count is lowered by hand before raising; otherwise each refusal would leave the counter
  // one too high.
  StNestingGuard() {
    if (++depth_ > kMaxAggNesting) {
      --depth_;
      RaiseHostError(kErrBadParameter, "values nested deeper than a value may be");
    }
  }
  ~StNestingGuard() { --depth_; }
  StNestingGuard(const StNestingGuard&) = delete;
  StNestingGuard& operator=(const StNestingGuard&) = delete;

 private:
  // One counter serves the string dictionary, atom dictionary and array builders alike, so a
  // dictionary inside an array inside a dictionary counts as three levels.
  static inline int depth_ = 0;
};

// Returns null when the object's document has no PDDoc or when the object has no page number (a
// negative result). A page that is found has been acquired, so callers put it straight into an
// AggPageRef, which releases it.
PDPage PageOfObject(ZilObj object) {
  const PDDoc doc = Model().DocOfZilDoc(Zil().DocOfObject(object));
  if (doc == nullptr) return nullptr;
  const std::int32_t number = Model().PageNumberOfObject(object);
  return number < 0 ? nullptr : Model().AcquirePage(doc, number);
}

// Saturates instead of wrapping: 3000000000 becomes 2147483647, where a bare cast would give a
// negative number.
std::int32_t ClampedInt(std::int64_t n) {
  if (n > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (n < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(n);
}

CTextStringPtr TextOfObject(ZilObj object) {
  return CTextStringPtr(TextString::FromZilObj(object));
}

// Carries the destination through the untyped data pointer of Enumerate. Exactly one pointer
// should be set: CollectEntry tries atoms, then texts, and otherwise dereferences elements without
// a test.
struct EntryWalk {
  CAggAtomDict* atoms = nullptr;
  CAggStringDict* texts = nullptr;
  CAggArray* elements = nullptr;
};

// Shared callback for dictionaries and arrays. Each value is wrapped as an object-kind CAgg and
// not converted further, so nested containers are opened only when someone asks for them. A
// repeated key overwrites the earlier entry.
bool CollectEntry(ZilObj key, ZilObj value, void* data) {
  auto& walk = *static_cast<EntryWalk*>(data);
  if (walk.atoms) {
    (*walk.atoms)[Zil().NameValue(key)] = CAgg(value);
  } else if (walk.texts) {
    const CTextStringPtr text(TextOfObject(key));
    (*walk.texts)[text.get()] = CAgg(value);
  } else {
    walk.elements->PushBack(CAgg(value));
  }
  return true;
}

// The order of the tests is the order of preference when several kinds are accepted, so moving a
// branch changes results. With both int and double accepted, a fixed 2.5 becomes the int 3,
// because the int branch comes first. Branches that cannot use the object's type hand over to
// Fallback rather than trying the later ones.
void FromObject(CAgg& value, const AggKindSet& accepted) {
  // The object and the target are read out before any Set replaces the payload they come from.
  const ZilObj object = C::Get<kAggZilObj>(value);
  const ZilDoc target = value.conversionTarget();
  const std::int32_t type = Zil().ObjectType(object);
  if (accepted.Has(kAggZilObj)) return void(C::Set<kAggZilObj>(value, IntoTarget(object, target)));
  if (accepted.Has(kAggZilShadow))
    return void(C::Set<kAggZilShadow>(value, AggShadow{agg_lowlevel::NewShadow(object)}));
  if (accepted.Has(kAggAnnot))
    return void(C::Set<kAggAnnot>(value, Model().AnnotFromObject(object)));
  if (accepted.Has(kAggPage))
    return void(C::Set<kAggPage>(value, AggPageRef(PageOfObject(object))));
  if (accepted.Has(kAggHostText) || accepted.Has(kAggText)) {
    CTextStringPtr text(TextOfObject(object));
    // Host text is reached through the text form, so it takes precedence over plain text when both
    // are accepted.
    if (accepted.Has(kAggHostText)) return C::ViaText(value, std::move(text), accepted);
    return void(C::Set<kAggText>(value, std::move(text)));
  }
  if (accepted.Has(kAggInt)) {
    if (type == kZilInteger)
      return void(C::Set<kAggInt>(value, ClampedInt(Zil().IntegerValue(object))));
    // Rounds a 16.16 number to the nearest integer by adding one half (0x8000) and shifting, with
    // halves going upward: 2.5 gives 3 and -2.5 gives -2. The sum is made in 64 bits because
    // adding to a raw value near the 32-bit maximum would overflow.
    if (type == kZilFixed)
      return void(C::Set<kAggInt>(
          value, static_cast<std::int32_t>(
                     (std::int64_t{Zil().FixedValueOf(object).raw} + 0x8000) >> 16)));
    return C::Fallback(value, accepted);
  }
  if (accepted.Has(kAggBool)) {
    if (type == kZilBoolean) return void(C::Set<kAggBool>(value, Zil().BoolValue(object)));
    return C::Fallback(value, accepted);
  }
  if (accepted.Has(kAggDouble)) {
    if (type == kZilInteger)
      return void(C::Set<kAggDouble>(value, static_cast<double>(Zil().IntegerValue(object))));
    // Passing through float limits the result to single precision: a RealValue of 0.1 comes out as
    // about 0.1000000015.
    if (type == kZilFixed)
      return void(C::Set<kAggDouble>(
          value, static_cast<double>(static_cast<float>(Zil().RealValue(object)))));
    return C::Fallback(value, accepted);
  }
  if (accepted.Has(kAggColor)) {
    ColorValue color;
    if (ColorValue::FromZilArray(object, color)) return void(C::Set<kAggColor>(value, color));
    return C::Fallback(value, accepted);
  }
  if (accepted.Has(kAggDate))
    return C::ViaText(value, CTextStringPtr(TextOfObject(object)), accepted);
  // Geometry takes two steps: the object first becomes an array value, then the general conversion
  // reads the numbers from it. An object that is no array arrives there as an empty array.
  if (accepted.Has(kAggFixedPoint) || accepted.Has(kAggFixedRect) || accepted.Has(kAggDoubleRect) ||
      accepted.Has(kAggFixedMatrix)) {
    value.ConvertTo(kAggArray);
    return C::Convert(value, accepted);
  }
  // Both maps are allocated but only the chosen one is filled and moved into the value; the other
  // is freed on return. An object that is neither dictionary nor stream yields an empty map, not a
  // Fallback.
  if (accepted.Has(kAggAtomDict) || accepted.Has(kAggStringDict)) {
    EntryWalk walk;
    auto atoms = std::make_unique<CAggAtomDict>();
    auto texts = std::make_unique<CAggStringDict>();
    if (accepted.Has(kAggAtomDict))
      walk.atoms = atoms.get();
    else
      walk.texts = texts.get();
    if (type == kZilDict || type == kZilStream) Zil().Enumerate(object, &CollectEntry, &walk);
    if (walk.atoms) return void(C::Set<kAggAtomDict>(value, std::move(atoms)));
    return void(C::Set<kAggStringDict>(value, std::move(texts)));
  }
  if (accepted.Has(kAggArray)) {
    auto array = std::make_unique<CAggArray>();
    if (type == kZilArray) {
      // A negative count is raised to zero first, since casting it to size_t would ask for an
      // enormous reservation.
      array->Reserve(static_cast<std::size_t>(std::max(0, Zil().ElementCount(object))));
      EntryWalk walk{.elements = array.get()};
      Zil().Enumerate(object, &CollectEntry, &walk);
    }
    return void(C::Set<kAggArray>(value, std::move(array)));
  }
  if (accepted.Has(kAggDoc))
    return void(C::Set<kAggDoc>(value, Model().DocOfZilDoc(Zil().DocOfObject(object))));
  if (accepted.Has(kAggZilDoc)) return void(C::Set<kAggZilDoc>(value, Zil().DocOfObject(object)));
  // The array holds two corner pairs, while the initializer takes elements 0, 2, 1, 3: [10 20 110
  // 220] is stored as {10, 110, 20, 220}. Each element goes through AsInt, and elements after the
  // fourth are ignored. Fewer than four go to Fallback.
  if (accepted.Has(kAggIntRect)) {
    if (type != kZilArray || Zil().ElementCount(object) < 4) return C::Fallback(value, accepted);
    std::int32_t e[4];
    for (int i = 0; i < 4; ++i) e[i] = CAgg(Zil().ArrayGet(object, i)).AsInt();
    return void(C::Set<kAggIntRect>(value, IntRect{e[0], e[2], e[1], e[3]}));
  }
  if (accepted.Has(kAggAtom) && type == kZilName)
    return void(C::Set<kAggAtom>(value, Zil().NameValue(object)));
  C::Fallback(value, accepted);
}

void FromZilDoc(CAgg& value, const AggKindSet& accepted) {
  const ZilDoc doc = C::Get<kAggZilDoc>(value);
  if (accepted.Has(kAggDoc))
    return void(C::Set<kAggDoc>(value, doc ? Model().DocOfZilDoc(doc) : nullptr));
  if (accepted.Has(kAggBool)) return void(C::Set<kAggBool>(value, doc != nullptr));
  C::Fallback(value, accepted);
}

void FromAnnot(CAgg& value, const AggKindSet& accepted) {
  const PDAnnot annot = C::Get<kAggAnnot>(value);
  // Asked for only by the kinds that need it: an annotation whose document
  // closed still answers "not valid" and can be emptied.
  const auto dict = [&] { return annot ? Model().AnnotObject(annot) : agg_lowlevel::NullObject(); };
  // A null annotation supplies the null object here, which IntoTarget passes through without a
  // copy.
  if (C::WantsObject(accepted))
    return C::SetObject(value, IntoTarget(dict(), value.conversionTarget()), accepted);
  if (accepted.Has(kAggPage)) {
    // The page an annotation names is its "P" entry.
    PDPage page = nullptr;
    const SXAtom key = gHost.core->InternAtom("P");
    // The page stays null if the annotation is null, its object belongs to no document, or it has
    // no such entry. The document is checked before the dictionary is queried.
    if (annot) {
      const ZilObj object = dict();
      if (Zil().DocOfObject(object) && Zil().DictHasKey(object, key))
        page = PageOfObject(Zil().DictGet(object, key));
    }
    return void(C::Set<kAggPage>(value, AggPageRef(page)));
  }
  if (accepted.Has(kAggZilDoc))
    return void(C::Set<kAggZilDoc>(value, annot ? Zil().DocOfObject(dict()) : nullptr));
  if (accepted.Has(kAggDoc))
    return void(
        C::Set<kAggDoc>(value, annot ? Model().DocOfZilDoc(Zil().DocOfObject(dict())) : nullptr));
  if (accepted.Has(kAggBool))
    return void(C::Set<kAggBool>(value, annot && Model().AnnotIsValid(annot)));
  C::Fallback(value, accepted);
}

void FromPage(CAgg& value, const AggKindSet& accepted) {
  // Taking the reference out releases it when this function ends.
  const AggPageRef held = std::move(C::Get<kAggPage>(value));
  const PDPage page = held.get();
  // The moved-from page is cleared from the value before the branches run, so Fallback sees an
  // empty value. The page itself stays alive through held until the function returns.
  C::Set<kAggEmpty>(value);
  // Must be called only with a non-null page; each use below tests page first.
  const auto dict = [&] { return Model().PageObject(page); };
  if (C::WantsObject(accepted))
    return C::SetObject(
        value, page ? IntoTarget(dict(), value.conversionTarget()) : agg_lowlevel::NullObject(),
        accepted);
  // A null page answers -1, which cannot be mistaken for the first page, 0.
  if (accepted.Has(kAggInt))
    return void(C::Set<kAggInt>(value, page ? Model().PageNumberOfPage(page) : -1));
  if (accepted.Has(kAggDoc))
    return void(
        C::Set<kAggDoc>(value, page ? Model().DocOfZilDoc(Zil().DocOfObject(dict())) : nullptr));
  if (accepted.Has(kAggZilDoc))
    return void(C::Set<kAggZilDoc>(value, page ? Zil().DocOfObject(dict()) : nullptr));
  if (accepted.Has(kAggBool)) return void(C::Set<kAggBool>(value, page != nullptr));
  C::Fallback(value, accepted);
}

void FromDoc(CAgg& value, const AggKindSet& accepted) {
  const PDDoc doc = C::Get<kAggDoc>(value);
  if (accepted.Has(kAggZilDoc))
    return void(C::Set<kAggZilDoc>(value, doc ? Model().ZilDocOfDoc(doc) : nullptr));
  if (accepted.Has(kAggBool)) return void(C::Set<kAggBool>(value, doc != nullptr));
  C::Fallback(value, accepted);
}

void FromShadow(CAgg& value, const AggKindSet& accepted) {
  const ZilObjShadowRef* shadow = C::Get<kAggZilShadow>(value).ref;
  const ZilObj object = agg_lowlevel::ShadowObject(shadow);
  const ZilDoc target = value.conversionTarget();
  const bool copy = NeedsCopy(object, target);
  // A shadow stays a shadow only if a plain object is not accepted as well. When no copy is needed
  // the value is left untouched, and otherwise a new shadow is made around the copy.
  if (accepted.Has(kAggZilShadow) && !accepted.Has(kAggZilObj)) {
    if (!copy) return;
    const ZilObj copied = Zil().CopyObject(object, target, true);
    return void(C::Set<kAggZilShadow>(value, AggShadow{agg_lowlevel::NewShadow(copied)}));
  }
  // The object is fetched, and copied if necessary, before Set replaces the shadow that refers to
  // it. From here the value is an ordinary object and FromObject applies its own order of
  // preference.
  C::Set<kAggZilObj>(value, copy ? Zil().CopyObject(object, target, true) : object);
  FromObject(value, accepted);
}

}  // namespace

// Dispatches on the kind currently held, not on the kinds wanted. A low-level kind added later
// needs its own case, or it goes to Convert.
void AggConverter::FromLowLevel(CAgg& value, const AggKindSet& accepted) {
  switch (value.GetKind()) {
    case kAggZilObj:
      return FromObject(value, accepted);
    case kAggZilDoc:
      return FromZilDoc(value, accepted);
    case kAggAnnot:
      return FromAnnot(value, accepted);
    case kAggPage:
      return FromPage(value, accepted);
    case kAggDoc:
      return FromDoc(value, accepted);
    case kAggZilShadow:
      return FromShadow(value, accepted);
    default:
      return Convert(value, accepted);
  }
}

// ---- making objects in the target document ----

ZilObj AggConverter::NewIntegerObject(const CAgg& value, std::int32_t n) {
  const ZilDoc doc = value.conversionTarget();
  // A new object needs a document to live in, so without a conversion target the result is the
  // null object rather than an error. The other builders below follow the same rule.
  return doc ? Zil().NewInteger(doc, false, n) : agg_lowlevel::NullObject();
}
ZilObj AggConverter::NewBoolObject(const CAgg& value, bool b) {
  const ZilDoc doc = value.conversionTarget();
  return doc ? Zil().NewBool(doc, false, b) : agg_lowlevel::NullObject();
}
ZilObj AggConverter::NewRealObject(const CAgg& value, double d) {
  const ZilDoc doc = value.conversionTarget();
  // The number is narrowed to single precision before it is written, so digits beyond a float's
  // are lost.
  return doc ? Zil().NewReal(doc, false, static_cast<float>(d)) : agg_lowlevel::NullObject();
}
ZilObj AggConverter::NewNameObject(const CAgg& value, SXAtom atom) {
  const ZilDoc doc = value.conversionTarget();
  return doc ? Zil().NewName(doc, false, atom) : agg_lowlevel::NullObject();
}
ZilObj AggConverter::NewStringObject(const CAgg& value, const char* bytes, std::int32_t length) {
  const ZilDoc doc = value.conversionTarget();
  // The length is passed explicitly, so bytes may contain zeros. It must not be negative, as the
  // cast would turn -1 into the largest size_t.
  return doc ? Zil().NewString(doc, false, bytes, static_cast<std::size_t>(length))
             : agg_lowlevel::NullObject();
}
ZilObj AggConverter::NewFixedArrayObject(const CAgg& value, const std::vector<Fixed>& numbers) {
  const ZilDoc doc = value.conversionTarget();
  if (doc == nullptr) return agg_lowlevel::NullObject();
  return Zil().NewFixedArray(doc, false, numbers.data(), static_cast<std::int32_t>(numbers.size()));
}
ZilObj AggConverter::NewRealArrayObject(const CAgg& value, const std::vector<double>& numbers) {
  const ZilDoc doc = value.conversionTarget();
  if (doc == nullptr) return agg_lowlevel::NullObject();
  // Single precision, as NewRealObject writes each number.
  std::vector<double> narrowed(numbers.size());
  for (std::size_t i = 0; i < numbers.size(); ++i) narrowed[i] = static_cast<float>(numbers[i]);
  return Zil().NewRealArray(doc, false, narrowed.data(),
                            static_cast<std::int32_t>(narrowed.size()));
}

// A failing entry raises: a dictionary missing some of its entries would be
// written as if it were whole.
ZilObj AggConverter::StringDictObject(CAgg& value) {
  const ZilDoc doc = value.conversionTarget();
  if (doc == nullptr) return agg_lowlevel::NullObject();
  // Taken before the dictionary is created, so a refusal for depth leaves no half-filled object
  // behind at this level.
  const StNestingGuard nesting;
  CAggStringDict& dict = *Get<kAggStringDict>(value);
  const ZilObj object = Zil().NewDict(doc, true, static_cast<std::int32_t>(dict.size()));
  for (auto& [key, entry] : dict) {
    // The key is cloned into the kTextByMark form and its bytes become the atom, leaving the map's
    // own key unchanged. The clone must outlive the InternAtom call that reads those bytes.
    const CTextStringPtr pdfKey(TextString::CloneAs(key.get(), kTextByMark));
    const SXAtom atom = gHost.core->InternAtom(TextString::GetBytes(pdfKey.get()));
    // Passing doc on makes the entry's object in the same document as its container. An entry that
    // is itself a container comes back to these builders, which is what the nesting guard counts.
    Zil().DictPut(object, atom, entry.AsZilObj(doc));
  }
  return object;
}

ZilObj AggConverter::AtomDictObject(CAgg& value) {
  const ZilDoc doc = value.conversionTarget();
  if (doc == nullptr) return agg_lowlevel::NullObject();
  const StNestingGuard nesting;
  CAggAtomDict& dict = *Get<kAggAtomDict>(value);
  const ZilObj object = Zil().NewDict(doc, true, static_cast<std::int32_t>(dict.size()));
  // Keys are atoms already, so they are used directly without the text step of StringDictObject.
  for (auto& [atom, entry] : dict) Zil().DictPut(object, atom, entry.AsZilObj(doc));
  return object;
}

ZilObj AggConverter::ArrayObject(CAgg& value) {
  const ZilDoc doc = value.conversionTarget();
  if (doc == nullptr) return agg_lowlevel::NullObject();
  const StNestingGuard nesting;
  CAggArray& array = value.ArrayPayload();
  // An array of numbers alone (points, quads, colours) is made in one call.
  std::vector<double> numbers;
  // Stops at the first element that is not a double, so numbers is a leading run and not a
  // filtered list.
  for (std::size_t i = 0; i < array.size() && array[i].GetKind() == kAggDouble; ++i)
    numbers.push_back(array[i].AsDouble());
  // Equal sizes prove that every element was a double. For [1.5, 2.5, text] the run has 2 numbers
  // against 3 elements, so the general loop below is used; a single int has the same effect. An
  // empty array also goes that way and becomes an array of size 0.
  if (!numbers.empty() && numbers.size() == array.size()) return NewRealArrayObject(value, numbers);
  const ZilObj object = Zil().NewArray(doc, false, static_cast<std::int32_t>(array.size()));
  for (std::size_t i = 0; i < array.size(); ++i)
    Zil().ArrayPut(object, static_cast<std::int32_t>(i), array[i].AsZilObj(doc));
  return object;
}

}  // namespace vidadi
