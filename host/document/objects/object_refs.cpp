#include "host/document/objects/object_refs.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string_view>

#include "host/document/objects/fixed_real.h"
#include "host/runtime/core/atom_table.h"
#include "host/runtime/core/host_errors.h"

namespace verdant {

static_assert(sizeof(std::uintptr_t) == 8, "ZilObj needs 64-bit words");

namespace {

enum Form : std::uintptr_t { kIndirect = 1, kSlot = 2, kValue = 3 };
enum ValueKind : std::uintptr_t {
  kBoolValue = 0,
  kIntegerValue = 1,
  kNameValue = 2,
  kRealValue = 3
};

constexpr std::uintptr_t kFormMask = 3;
constexpr int kHighShift = 32;
constexpr int kMidShift = 2;
constexpr std::uintptr_t kMidMask = (std::uintptr_t{1} << 30) - 1;
constexpr int kValueShift = 4;
constexpr std::int64_t kValueIntegerLimit = std::int64_t{1} << 59;

Form FormOf(ZilObj obj) { return static_cast<Form>(obj.word1 & kFormMask); }
std::uint32_t High(ZilObj obj) { return static_cast<std::uint32_t>(obj.word1 >> kHighShift); }
std::uint32_t Mid(ZilObj obj) {
  return static_cast<std::uint32_t>((obj.word1 >> kMidShift) & kMidMask);
}
ValueKind KindOf(ZilObj obj) { return static_cast<ValueKind>((obj.word1 >> 2) & 3); }
std::int64_t ValuePayload(ZilObj obj) {
  return static_cast<std::int64_t>(obj.word1) >> kValueShift;  // arithmetic: keeps the sign
}

// A real in the word: the double, its exponent narrowed to seven bits
// (0 for zero), which covers every number a page needs. Only reals whose
// text is the shortest one of their double go there, so the text made
// back from the word is the one the object had.
constexpr int kMantissaBits = 52;
constexpr std::uint64_t kMantissaMask = (std::uint64_t{1} << kMantissaBits) - 1;
constexpr int kDoubleExponentBias = 1023;
constexpr int kWordExponentBias = 64;
constexpr int kWordExponentLimit = 128;
constexpr std::uint64_t kDoubleExponentMask = 0x7ff;
constexpr std::size_t kRealTextLimit = 64;

/// The word of a double whose real's text is its shortest one, when its
/// exponent fits.
std::optional<std::uint64_t> DoublePayload(double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const std::uint64_t sign = bits >> 63;
  const auto exponent = static_cast<int>((bits >> kMantissaBits) & kDoubleExponentMask);
  std::uint64_t narrowed = 0;
  if (value != 0) {
    const int shifted = exponent - kDoubleExponentBias + kWordExponentBias;
    if (exponent == 0 || shifted <= 0 || shifted >= kWordExponentLimit) return std::nullopt;
    narrowed = static_cast<std::uint64_t>(shifted);
  }
  return sign << 59 | narrowed << kMantissaBits | (bits & kMantissaMask);
}

std::optional<std::uint64_t> RealPayload(const QPDFObjectHandle& real) {
  QPDFObjectHandle plain = real;
  const std::string text = plain.getRealValue();
  if (text.empty() || text.size() >= kRealTextLimit) return std::nullopt;
  double value = 0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (ShortestRealText(value) != text) return std::nullopt;
  return DoublePayload(value);
}

double DoubleFromPayload(std::uint64_t payload) {
  const std::uint64_t sign = payload >> 59 & 1;
  const std::uint64_t narrowed = payload >> kMantissaBits & (kWordExponentLimit - 1);
  const std::uint64_t exponent =
      narrowed == 0 ? 0 : narrowed - kWordExponentBias + kDoubleExponentBias;
  const std::uint64_t bits = sign << 63 | exponent << kMantissaBits | (payload & kMantissaMask);
  return std::bit_cast<double>(bits);
}

QPDFObjectHandle RealFromPayload(SharedScalars& scalars, std::uint64_t payload) {
  return scalars.Real(ShortestRealText(DoubleFromPayload(payload)));
}

ZilObj ValueHandle(const LowLevelDocument& doc, ValueKind kind, std::int64_t payload) {
  return ZilObj{doc.serial(), (static_cast<std::uintptr_t>(payload) << kValueShift) |
                                  (std::uintptr_t{kind} << 2) | kValue};
}

// A value handle names no object of its own, so the document's shared one
// serves: whatever the caller does with it, a value cannot be changed.
QPDFObjectHandle ValueObject(LowLevelDocument& doc, ZilObj obj) {
  SharedScalars& scalars = doc.scalars();
  switch (KindOf(obj)) {
    case kBoolValue:
      return scalars.Bool(ValuePayload(obj) != 0);
    case kIntegerValue:
      return scalars.Integer(ValuePayload(obj));
    case kNameValue:
      return scalars.Name(static_cast<SXAtom>(static_cast<std::uint32_t>(ValuePayload(obj))));
    case kRealValue:
      return RealFromPayload(scalars, obj.word1 >> kValueShift);
  }
  return QPDFObjectHandle::newNull();
}

[[noreturn]] void RaiseStale(const char* operation, const LowLevelDocument* doc) {
  RaiseError(kErrBadParameter,
             std::string(operation) + ": " +
                 (doc == nullptr ? std::string("the object's document is closed")
                                 : "the object no longer exists in " + doc->name()));
}

}  // namespace

bool IsNullHandle(ZilObj obj) { return obj.word0 == 0; }

std::optional<WordValue> ReadWordValue(ZilObj obj) {
  if (IsNullHandle(obj) || FormOf(obj) != kValue || FindDocument(obj.word0) == nullptr)
    return std::nullopt;
  switch (KindOf(obj)) {
    case kBoolValue:
      return WordValue{WordValue::Kind::kBool, ValuePayload(obj) != 0 ? 1 : 0};
    case kIntegerValue:
      return WordValue{WordValue::Kind::kInteger, ValuePayload(obj)};
    case kNameValue:
      return WordValue{WordValue::Kind::kName, static_cast<std::uint32_t>(ValuePayload(obj))};
    case kRealValue:
      return WordValue{WordValue::Kind::kReal, 0, DoubleFromPayload(obj.word1 >> kValueShift)};
  }
  return std::nullopt;
}
bool IsValueHandle(ZilObj obj) { return !IsNullHandle(obj) && FormOf(obj) == kValue; }
bool IsIndirectHandle(ZilObj obj) { return !IsNullHandle(obj) && FormOf(obj) == kIndirect; }

std::optional<ObjectRef> FindObject(ZilObj obj) {
  if (IsNullHandle(obj)) return ObjectRef{nullptr, QPDFObjectHandle::newNull(), obj};
  LowLevelDocument* doc = FindDocument(obj.word0);
  if (doc == nullptr) return std::nullopt;
  switch (FormOf(obj)) {
    case kIndirect:
      return ObjectRef{doc, doc->Indirect(static_cast<int>(High(obj)), static_cast<int>(Mid(obj))),
                       obj, QPDFObjGen(static_cast<int>(High(obj)), static_cast<int>(Mid(obj)))};
    case kSlot:
      if (const QPDFObjectHandle* object = doc->directs().Find({High(obj), Mid(obj)})) {
        return ObjectRef{doc, *object, obj, doc->directs().HolderOf({High(obj), Mid(obj)})};
      }
      return std::nullopt;
    case kValue:
      return ObjectRef{doc, ValueObject(*doc, obj), obj};
    default:
      return std::nullopt;
  }
}

ObjectRef ResolveObject(ZilObj obj, const char* operation) {
  std::optional<ObjectRef> ref = FindObject(obj);
  if (!ref) RaiseStale(operation, FindDocument(obj.word0));
  return std::move(*ref);
}

void MarkChanged(const ObjectRef& ref) {
  if (ref.doc != nullptr) ref.doc->MarkChanged(ref.object, ref.holder);
}

void SetHolder(LowLevelDocument& doc, const QPDFObjectHandle& value, QPDFObjGen holder) {
  doc.directs().SetHolderWithin(value, holder);
}

ZilObj WordHandle(LowLevelDocument& doc, const WordValue& value) {
  switch (value.kind) {
    case WordValue::Kind::kBool:
      return ValueHandle(doc, kBoolValue, value.integer != 0 ? 1 : 0);
    case WordValue::Kind::kName:
      return ValueHandle(doc, kNameValue, static_cast<std::uint32_t>(value.integer));
    case WordValue::Kind::kInteger:
      if (value.integer >= -kValueIntegerLimit && value.integer < kValueIntegerLimit)
        return ValueHandle(doc, kIntegerValue, value.integer);
      return WrapObject(doc, QPDFObjectHandle::newInteger(value.integer));
    case WordValue::Kind::kReal:
      if (const std::optional<std::uint64_t> payload = DoublePayload(value.real))
        return ValueHandle(doc, kRealValue, static_cast<std::int64_t>(*payload));
      return WrapObject(doc, QPDFObjectHandle::newReal(ShortestRealText(value.real)));
  }
  return ZilObj{};
}

ZilObj WrapObject(LowLevelDocument& doc, const QPDFObjectHandle& object, QPDFObjGen holder) {
  QPDFObjectHandle plain = object;
  if (plain.isIndirect()) {
    const QPDFObjGen og = plain.getObjGen();
    return ZilObj{doc.serial(), (static_cast<std::uintptr_t>(og.getObj()) << kHighShift) |
                                    (static_cast<std::uintptr_t>(og.getGen()) << kMidShift) |
                                    kIndirect};
  }
  if (plain.isNull()) return ZilObj{};
  if (plain.isBool()) return ValueHandle(doc, kBoolValue, plain.getBoolValue() ? 1 : 0);
  if (plain.isName()) {
    return ValueHandle(doc, kNameValue, static_cast<std::uint32_t>(NameAtom(plain)));
  }
  if (plain.isInteger()) {
    const long long value = plain.getIntValue();
    if (value >= -kValueIntegerLimit && value < kValueIntegerLimit) {
      return ValueHandle(doc, kIntegerValue, value);
    }
  }
  if (plain.isReal()) {
    if (const std::optional<std::uint64_t> payload = RealPayload(plain)) {
      return ValueHandle(doc, kRealValue, static_cast<std::int64_t>(*payload));
    }
  }
  const DirectObjects::Key key = doc.directs().Keep(plain, holder);
  return ZilObj{doc.serial(), (std::uintptr_t{key.index} << kHighShift) |
                                  (std::uintptr_t{key.stamp} << kMidShift) | kSlot};
}

void ForgetDirectObject(LowLevelDocument& doc, ZilObj obj) {
  if (obj.word0 == doc.serial() && FormOf(obj) == kSlot)
    doc.directs().Release({High(obj), Mid(obj)});
}

std::string DescribeObject(const ObjectRef& ref) {
  if (ref.doc == nullptr) return "the null object";
  if (IsIndirectHandle(ref.handle)) {
    return "object " + std::to_string(High(ref.handle)) + " " + std::to_string(Mid(ref.handle)) +
           " of " + ref.doc->name();
  }
  QPDFObjectHandle object = ref.object;
  return "a direct " + std::string(object.getTypeName()) + " of " + ref.doc->name();
}

namespace {

// qpdf writes a name's '#' as it stands, which readers take for the start of
// an escape; names made here carry it escaped, and read back unescaped.
constexpr std::string_view kEscapedHash = "#23";

}  // namespace

std::string NameText(const QPDFObjectHandle& name) {
  QPDFObjectHandle plain = name;
  const std::string text = plain.getName();
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = text.empty() || text.front() != '/' ? 0 : 1; i < text.size(); ++i) {
    if (text.compare(i, kEscapedHash.size(), kEscapedHash) == 0) {
      out += '#';
      i += kEscapedHash.size() - 1;
    } else {
      out += text[i];
    }
  }
  return out;
}

SXAtom NameAtom(const QPDFObjectHandle& name) { return InternAtom(NameText(name)); }

QPDFObjectHandle NameObject(SXAtom atom) {
  std::string text = "/";
  for (const char* c = AtomText(atom); *c != '\0'; ++c) {
    if (*c == '#')
      text += kEscapedHash;
    else
      text += *c;
  }
  return QPDFObjectHandle::newName(text);
}

}  // namespace verdant
