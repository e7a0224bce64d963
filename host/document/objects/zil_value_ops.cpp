// Zil: types and values of objects.
#include <cstring>
#include <optional>
#include <string>

#include "host/document/objects/object_refs.h"
#include "host/document/objects/zil_ops.h"
#include "host/runtime/core/host_errors.h"
#include "host/runtime/core/served_memory.h"

namespace verdant::zil {

namespace {

// A string of 5 bytes takes a block of 7, while the length given back stays 5.
constexpr std::size_t kStringTerminatorBytes = 2;

// Looks through a reference to the object it names, so an indirect integer is kZilInteger;
// IsIndirect answers the other question. Reals are reported as kZilFixed, and codes not listed
// fall to kZilNull.
ZilObjType TypeOf(QPDFObjectHandle& object) {
  switch (object.getTypeCode()) {
    case ot_integer:
      return kZilInteger;
    case ot_real:
      return kZilFixed;
    case ot_boolean:
      return kZilBoolean;
    case ot_name:
      return kZilName;
    case ot_string:
      return kZilString;
    case ot_dictionary:
      return kZilDict;
    case ot_array:
      return kZilArray;
    case ot_stream:
      return kZilStream;
    default:
      return kZilNull;
  }
}

/// The object of a handle that must be of one of the given kinds.
ObjectRef Expect(ZilObj obj, const char* operation, std::initializer_list<ZilObjType> types,
                 const char* wanted) {
  ObjectRef ref = ResolveObject(obj, operation);
  const ZilObjType type = TypeOf(ref.object);
  for (const ZilObjType allowed : types) {
    if (type == allowed) return ref;
  }
  // Reached only when no allowed kind matched; the message names the operation, the object, its
  // real kind and the wanted one.
  RaiseError(kErrBadParameter, std::string(operation) + ": " + DescribeObject(ref) + " is a " +
                                   ref.object.getTypeName() + ", not " + wanted);
}

// The kinds of values a handle carries in its word.
ZilObjType TypeOf(WordValue::Kind kind) {
  // Must agree with the overload for objects, kReal giving kZilFixed as ot_real does, or
  // ObjectType would depend on how a value is held.
  switch (kind) {
    case WordValue::Kind::kBool:
      return kZilBoolean;
    case WordValue::Kind::kInteger:
      return kZilInteger;
    case WordValue::Kind::kName:
      return kZilName;
    case WordValue::Kind::kReal:
      return kZilFixed;
  }
  return kZilNull;
}

/// A number in the word, as a double; nothing when it is no number.
std::optional<double> WordNumber(ZilObj obj) {
  const std::optional<WordValue> value = ReadWordValue(obj);
  if (!value) return std::nullopt;
  // Integers beyond 2^53 may be rounded: 9007199254740993 becomes 9007199254740992. IntegerValue
  // does not take this path and keeps them exact.
  if (value->kind == WordValue::Kind::kInteger) return static_cast<double>(value->integer);
  if (value->kind == WordValue::Kind::kReal) return value->real;
  return std::nullopt;
}

/// A value of the given kind in the word; nothing otherwise, and the slow
/// path then answers or says what is wrong.
std::optional<std::int64_t> WordOf(ZilObj obj, WordValue::Kind kind) {
  const std::optional<WordValue> value = ReadWordValue(obj);
  // Not to be asked for kReal, whose number is in the real field; NewReal leaves the integer field
  // 0.
  if (!value || value->kind != kind) return std::nullopt;
  return value->integer;
}

}  // namespace

// Handles whose value is in their word answer from it: no object is made
// to tell a type, a number, a name or a truth value.

std::int32_t ObjectType(ZilObj obj) {
  if (const std::optional<WordValue> value = ReadWordValue(obj)) return TypeOf(value->kind);
  return GuardHostOp("Zil.ObjectType", [&]() -> std::int32_t {
    ObjectRef ref = ResolveObject(obj, "Zil.ObjectType");
    return TypeOf(ref.object);
  });
}

bool IsIndirect(ZilObj obj) {
  return GuardHostOp("Zil.IsIndirect", [&] {
    // Called for its check of the handle alone; the answer comes from the handle itself.
    ResolveObject(obj, "Zil.IsIndirect");
    return IsIndirectHandle(obj);
  });
}

bool BoolValue(ZilObj obj) {
  // A word of another kind falls through: for the integer 5 WordOf gives nothing, and Expect then
  // raises that it is not a boolean.
  if (const auto value = WordOf(obj, WordValue::Kind::kBool)) return *value != 0;
  return GuardHostOp("Zil.BoolValue", [&] {
    return Expect(obj, "Zil.BoolValue", {kZilBoolean}, "a boolean").object.getBoolValue();
  });
}

std::int64_t IntegerValue(ZilObj obj) {
  if (const auto value = WordOf(obj, WordValue::Kind::kInteger)) return *value;
  return GuardHostOp("Zil.IntegerValue", [&]() -> std::int64_t {
    // Only integers are accepted, so the real 2.0 raises here, while RealValue and FixedValueOf
    // take both kinds.
    return Expect(obj, "Zil.IntegerValue", {kZilInteger}, "an integer").object.getIntValue();
  });
}

Fixed FixedValueOf(ZilObj obj) {
  if (const std::optional<double> number = WordNumber(obj)) return Fixed::FromDouble(*number);
  return GuardHostOp("Zil.FixedValueOf", [&] {
    return Fixed::FromDouble(Expect(obj, "Zil.FixedValueOf", {kZilInteger, kZilFixed}, "a number")
                                 .object.getNumericValue());
  });
}

double RealValue(ZilObj obj) {
  if (const std::optional<double> number = WordNumber(obj)) return *number;
  return GuardHostOp("Zil.RealValue", [&] {
    return Expect(obj, "Zil.RealValue", {kZilInteger, kZilFixed}, "a number")
        .object.getNumericValue();
  });
}

SXAtom NameValue(ZilObj obj) {
  if (const auto value = WordOf(obj, WordValue::Kind::kName))
    return static_cast<SXAtom>(static_cast<std::uint32_t>(*value));
  return GuardHostOp("Zil.NameValue", [&] {
    return NameAtom(Expect(obj, "Zil.NameValue", {kZilName}, "a name").object);
  });
}

std::size_t StringValue(ZilObj obj, char* buffer, std::size_t capacity) {
  return GuardHostOp("Zil.StringValue", [&] {
    const std::string bytes =
        Expect(obj, "Zil.StringValue", {kZilString}, "a string").object.getStringValue();
    // With a capacity of 4, a string of 10 bytes has 4 copied and 10 returned, so a result above
    // the capacity means the copy was cut. No terminator is written.
    if (buffer != nullptr) std::memcpy(buffer, bytes.data(), std::min(capacity, bytes.size()));
    return bytes.size();
  });
}

char* CopyStringBytes(ZilObj obj, std::size_t* length) {
  return GuardHostOp("Zil.CopyStringBytes", [&] {
    const std::string bytes =
        Expect(obj, "Zil.CopyStringBytes", {kZilString}, "a string").object.getStringValue();
    // The block comes from AllocateBlock because it outlives this call and passes to the caller;
    // the local string is gone on return.
    auto* block = static_cast<char*>(AllocateBlock(bytes.size() + kStringTerminatorBytes));
    std::memcpy(block, bytes.data(), bytes.size());
    std::memset(block + bytes.size(), 0, kStringTerminatorBytes);
    // The length may be declined with null, but a string can hold zero bytes itself, so the
    // terminator alone does not tell where it ends.
    if (length != nullptr) *length = bytes.size();
    return block;
  });
}

}  // namespace verdant::zil
