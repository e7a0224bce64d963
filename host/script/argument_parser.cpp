// QSHFT.ParseArguments: a call's arguments by position, or by name when the
// only argument is a plain object that names at least one of them.
#include <cstdio>
#include <string>
#include <vector>

#include "host/script/client_calls.h"
#include "host/script/js_string.h"
#include "host/script/op_support.h"
#include "host/script/qshft_ops.h"

namespace verdant::qshft_ops {

namespace {

constexpr std::int32_t kParsed = 0;

// Arrays, functions and objects with private data are ordinary argument values, so they are never
// taken as a set of named arguments.
bool IsPlainObject(JSContextRef context, JSValueRef value) {
  if (!JSValueIsObject(context, value) || JSValueIsArray(context, value)) return false;
  const JSObjectRef object = JSValueToObject(context, value, nullptr);
  return JSObjectGetPrivate(object) == nullptr && !JSObjectIsFunction(context, object);
}

// Walks the table up to the entry with a null name, which ends it. Inherited properties count too,
// since JSObjectHasProperty follows the prototype chain.
bool NamesAny(JSContextRef context, JSObjectRef object, const QSHFTArgSpec* specs) {
  for (const QSHFTArgSpec* spec = specs; spec->name != nullptr; ++spec) {
    const JsString key(spec->name);
    if (JSObjectHasProperty(context, object, key.get())) return true;
  }
  return false;
}

// Tests without converting: the string "5" is not a number. Arrays and functions pass as objects,
// null does not. A type code not listed here refuses every value.
bool HasType(JSContextRef context, JSValueRef value, std::int32_t type) {
  switch (type) {
    case kQSHFTAnyType:
      return true;
    case kQSHFTObjectType:
      return JSValueIsObject(context, value);
    case kQSHFTBoolean:
      return JSValueIsBoolean(context, value);
    case kQSHFTNumber:
      return JSValueIsNumber(context, value);
    case kQSHFTString:
      return JSValueIsString(context, value);
    default:
      return false;
  }
}

const char* TypeName(std::int32_t type) {
  switch (type) {
    case kQSHFTObjectType:
      return "an object";
    case kQSHFTBoolean:
      return "a boolean";
    case kQSHFTNumber:
      return "a number";
    case kQSHFTString:
      return "a string";
    default:
      return "a value";
  }
}

// Cuts a long reason to fit the buffer and still ends it with a 0 byte. A caller that wants no
// text may pass null or size 0.
std::int32_t Refuse(char* message, std::size_t size, const std::string& why) {
  if (message != nullptr && size > 0) std::snprintf(message, size, "%s", why.c_str());
  return kQSHFTErrWrongArgument;
}

}  // namespace

std::int32_t ParseArguments(QSHFTObject args, QSHFTArgSpec* specs, char* message,
                            std::size_t messageSize) {
  return QshftOp("QSHFT.ParseArguments", [&] {
    ScriptEngine& engine = ScriptEngine::OfObject(ObjectOf(args), "QSHFT.ParseArguments");
    if (specs == nullptr) RaiseError(kErrBadParameter, "QSHFT.ParseArguments: no argument table");
    const JSContextRef context = engine.context();
    const JSObjectRef list = ObjectOf(args);
    const JsString lengthKey("length");
    const auto count = static_cast<unsigned>(JSValueToNumber(
        context, JSObjectGetProperty(context, list, lengthKey.get(), nullptr), nullptr));
    const JSValueRef first =
        count > 0 ? JSObjectGetPropertyAtIndex(context, list, 0, nullptr) : nullptr;
    // With a table that names "width", the call f({width: 3}) is read by name, while f({x: 1}) is
    // read by position and the object itself becomes the first argument.
    const bool named = count == 1 && IsPlainObject(context, first) &&
                       NamesAny(context, JSValueToObject(context, first, nullptr), specs);

    std::vector<JSValueRef> found;
    unsigned position = 0;
    // The table drives the loop, so positional arguments beyond its end are not looked at.
    for (const QSHFTArgSpec* spec = specs; spec->name != nullptr; ++spec, ++position) {
      JSValueRef value = nullptr;
      JSValueRef exception = nullptr;
      if (named) {
        const JsString key(spec->name);
        value = JSObjectGetProperty(context, JSValueToObject(context, first, nullptr), key.get(),
                                    &exception);
      } else if (position < count) {
        value = JSObjectGetPropertyAtIndex(context, list, position, &exception);
      }
      // Reading a property can run a script's getter, which may throw. Settle reports a script
      // exception and answers false; a kept foreign exception is thrown again.
      if (!Settle(engine, exception))
        return Refuse(message, messageSize, std::string("reading ") + spec->name + " failed");
      // An explicit undefined counts as left out, in either form of call. A null is a given value
      // and must pass the type test.
      const bool missing = value == nullptr || JSValueIsUndefined(context, value);
      if (missing && (spec->flags & kQSHFTOptionalArg) == 0)
        return Refuse(message, messageSize, std::string("missing argument ") + spec->name);
      if (!missing && !HasType(context, value, spec->type))
        return Refuse(message, messageSize,
                      std::string("argument ") + spec->name + " must be " + TypeName(spec->type));
      // A missing optional argument still takes a slot, so that found[i] stays in step with
      // specs[i]; its output keeps the value the caller put there.
      found.push_back(missing ? nullptr : value);
    }
    // Only a complete parse changes the outputs.
    for (std::size_t i = 0; i < found.size(); ++i)
      if (found[i] != nullptr && specs[i].output != nullptr)
        ValueOf(specs[i].output, "QSHFT.ParseArguments").Set(found[i]);
    return kParsed;
  });
}

}  // namespace verdant::qshft_ops
