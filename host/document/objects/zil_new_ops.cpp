// Zil: making objects.
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "host/document/objects/fixed_real.h"
#include "host/document/objects/object_refs.h"
#include "host/document/objects/zil_ops.h"
#include "host/runtime/core/atom_table.h"
#include "host/runtime/core/host_errors.h"

namespace verdant::zil {

namespace {

// The common last step of the makers: it turns a library object into a handle, first giving it a
// number in the document if it is to be indirect.
ZilObj Made(ZilDoc doc, bool indirect, const char* operation, QPDFObjectHandle object) {
  LowLevelDocument& document = DocumentOf(doc, operation);
  if (indirect) {
    // The numbered handle must replace the direct one here, because both MarkChanged and
    // WrapObject below have to see the indirect object. A direct object is not marked: DictPut and
    // ArrayPut mark the container that takes it.
    object = document.pdf().makeIndirectObject(object);
    document.MarkChanged(object);
  }
  return WrapObject(document, object);
}

/// The shortest text that reads back as the same double, without exponent.
std::string RealText(double value, const char* operation) {
  // PDF has no notation for infinity or NaN, so they are refused before any text is made.
  if (!std::isfinite(value)) {
    RaiseError(kErrBadParameter,
               std::string(operation) + ": a PDF number cannot be infinite or not a number");
  }
  std::string text = ShortestRealText(value);
  if (text.empty()) RaiseError(kErrBadParameter, std::string(operation) + ": number too long");
  return text;
}

QPDFObjectHandle RealObject(double value, const char* operation) {
  return QPDFObjectHandle::newReal(RealText(value, operation));
}

}  // namespace

// Null belongs to no document, so the empty handle stands for it and no document is asked for.
ZilObj NewNull() { return ZilObj{}; }

// A direct plain value travels in its handle: no object is made for it
// only to be read back into the word and dropped.

ZilObj NewBool(ZilDoc doc, bool indirect, bool value) {
  return GuardHostOp("Zil.NewBool", [&] {
    // The truth value is kept as 1 or 0 in the integer field, which BoolValue later tests against
    // zero.
    if (!indirect)
      return WordHandle(DocumentOf(doc, "Zil.NewBool"), {WordValue::Kind::kBool, value ? 1 : 0});
    return Made(doc, indirect, "Zil.NewBool", QPDFObjectHandle::newBool(value));
  });
}

ZilObj NewInteger(ZilDoc doc, bool indirect, std::int64_t value) {
  return GuardHostOp("Zil.NewInteger", [&] {
    if (!indirect)
      return WordHandle(DocumentOf(doc, "Zil.NewInteger"), {WordValue::Kind::kInteger, value});
    return Made(doc, indirect, "Zil.NewInteger", QPDFObjectHandle::newInteger(value));
  });
}

ZilObj NewReal(ZilDoc doc, bool indirect, double value) {
  return GuardHostOp("Zil.NewReal", [&] {
    if (!indirect) {
      LowLevelDocument& document = DocumentOf(doc, "Zil.NewReal");
      // Only the check matters here; the text is dropped. Without it a direct NaN would get a
      // handle, while the indirect path below raises for the same value.
      static_cast<void>(RealText(value, "Zil.NewReal"));  // refuses what PDF cannot write
      return WordHandle(document, {WordValue::Kind::kReal, 0, value});
    }
    return Made(doc, indirect, "Zil.NewReal", RealObject(value, "Zil.NewReal"));
  });
}

ZilObj NewFixed(ZilDoc doc, bool indirect, Fixed value) {
  // Unlike NewReal, this goes through Made for direct values too, with the object built from the
  // fixed-point number itself and not from a double.
  return GuardHostOp("Zil.NewFixed",
                     [&] { return Made(doc, indirect, "Zil.NewFixed", FixedRealObject(value)); });
}

namespace {

/// An array of the numbers whose texts `text` makes, each the document's
/// shared real of that text.
template <typename Number, typename Text>
ZilObj NumberArray(ZilDoc doc, bool indirect, const Number* values, std::int32_t count,
                   const char* operation, Text&& text) {
  // A null pointer is accepted only with a count of 0, which makes an empty array; a count of -1
  // raises even when the pointer is good.
  if (count < 0 || (count > 0 && values == nullptr)) {
    RaiseError(kErrBadParameter,
               std::string(operation) + ": no numbers for a count of " + std::to_string(count));
  }
  SharedScalars& scalars = DocumentOf(doc, operation).scalars();
  std::vector<QPDFObjectHandle> items;
  items.reserve(static_cast<std::size_t>(count));
  // A number that has no text raises inside this loop, before Made runs, so a NaN in third place
  // leaves no half-filled array in the document.
  for (std::int32_t i = 0; i < count; ++i) items.push_back(scalars.Real(text(values[i])));
  return Made(doc, indirect, operation, QPDFObjectHandle::newArray(items));
}

}  // namespace

ZilObj NewRealArray(ZilDoc doc, bool indirect, const double* values, std::int32_t count) {
  return GuardHostOp("Zil.NewRealArray", [&] {
    // The lambda binds the operation's name, which RealText needs for its messages; FixedRealText
    // below takes the number alone and is passed as it is.
    return NumberArray(doc, indirect, values, count, "Zil.NewRealArray",
                       [](double value) { return RealText(value, "Zil.NewRealArray"); });
  });
}

ZilObj NewFixedArray(ZilDoc doc, bool indirect, const Fixed* values, std::int32_t count) {
  return GuardHostOp("Zil.NewFixedArray", [&] {
    return NumberArray(doc, indirect, values, count, "Zil.NewFixedArray", FixedRealText);
  });
}

ZilObj NewName(ZilDoc doc, bool indirect, SXAtom name) {
  return GuardHostOp("Zil.NewName", [&] {
    if (!indirect) {
      // The word would carry the atom unchecked, so the check is made here, where the caller that
      // passed a bad atom gets the error.
      static_cast<void>(AtomText(name));  // raises for an atom never interned
      return WordHandle(DocumentOf(doc, "Zil.NewName"),
                        {WordValue::Kind::kName, static_cast<std::uint32_t>(name)});
    }
    return Made(doc, indirect, "Zil.NewName", NameObject(name));
  });
}

ZilObj NewString(ZilDoc doc, bool indirect, const char* bytes, std::size_t length) {
  return GuardHostOp("Zil.NewString", [&] {
    if (bytes == nullptr && length != 0) {
      RaiseError(kErrBadParameter,
                 "Zil.NewString: no bytes for a string of " + std::to_string(length) + " bytes");
    }
    // Length 0 takes its own branch because the pointer may then be null. Otherwise the length
    // rules, not a terminator, so zero bytes inside the string are kept.
    return Made(
        doc, indirect, "Zil.NewString",
        QPDFObjectHandle::newString(length == 0 ? std::string() : std::string(bytes, length)));
  });
}

// The capacity is ignored and the array starts empty; ArrayPut grows it, filling gaps with nulls.
ZilObj NewArray(ZilDoc doc, bool indirect, std::int32_t /*capacity*/) {
  return GuardHostOp("Zil.NewArray", [&] {
    return Made(doc, indirect, "Zil.NewArray", QPDFObjectHandle::newArray());
  });
}

ZilObj NewDict(ZilDoc doc, bool indirect, std::int32_t /*capacity*/) {
  return GuardHostOp("Zil.NewDict", [&] {
    return Made(doc, indirect, "Zil.NewDict", QPDFObjectHandle::newDictionary());
  });
}

}  // namespace verdant::zil
