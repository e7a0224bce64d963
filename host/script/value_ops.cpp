// QSHFT operations on value holders.
#include <cstdlib>
#include <cstring>

#include "host/runtime/text/host_text_record.h"
#include "host/script/client_calls.h"
#include "host/script/js_string.h"
#include "host/script/op_support.h"
#include "host/script/qshft_ops.h"

namespace verdant::qshft_ops {

namespace {

JSValueRef StringValue(JSContextRef context, const char* utf8) {
  const JsString text(utf8 != nullptr ? utf8 : "");
  return JSValueMakeString(context, text.get());
}

/// A conversion that may run script code (valueOf, toString) and fail.
template <typename Convert>
auto Converted(QSHFTValueRec& value, const char* operation, Convert&& convert) {
  JSValueRef exception = nullptr;
  auto answer = convert(value.engine->context(), value.value, &exception);
  value.engine->RethrowForeignException();
  if (exception != nullptr)
    RaiseError(kErrGeneral, std::string(operation) + ": the value cannot be converted: " +
                                DescribeException(*value.engine, exception));
  return answer;
}

}  // namespace

QSHFTValue NewValue(QSHFTContext engine) {
  return QshftOp("QSHFT.NewValue", [&] {
    return NewValueHolder(ScriptEngine::Of(engine, "QSHFT.NewValue"), nullptr);
  });
}

QSHFTValue NewBoolValue(QSHFTContext engine, bool value) {
  return QshftOp("QSHFT.NewBoolValue", [&] {
    ScriptEngine& owner = ScriptEngine::Of(engine, "QSHFT.NewBoolValue");
    return NewValueHolder(owner, JSValueMakeBoolean(owner.context(), value));
  });
}

QSHFTValue NewNumberValue(QSHFTContext engine, double value) {
  return QshftOp("QSHFT.NewNumberValue", [&] {
    ScriptEngine& owner = ScriptEngine::Of(engine, "QSHFT.NewNumberValue");
    return NewValueHolder(owner, JSValueMakeNumber(owner.context(), value));
  });
}

QSHFTValue NewStringValue(QSHFTContext engine, const char* utf8) {
  return QshftOp("QSHFT.NewStringValue", [&] {
    ScriptEngine& owner = ScriptEngine::Of(engine, "QSHFT.NewStringValue");
    return NewValueHolder(owner, StringValue(owner.context(), utf8));
  });
}

QSHFTValue NewStringValueFromHostText(QSHFTContext engine, SXText text) {
  return QshftOp("QSHFT.NewStringValueFromHostText", [&] {
    ScriptEngine& owner = ScriptEngine::Of(engine, "QSHFT.NewStringValueFromHostText");
    const JsString units(TextOf(text, "QSHFT.NewStringValueFromHostText").units);
    return NewValueHolder(owner, JSValueMakeString(owner.context(), units.get()));
  });
}

QSHFTValue NewObjectValue(QSHFTContext engine, QSHFTObject object) {
  return QshftOp("QSHFT.NewObjectValue", [&] {
    ScriptEngine& owner = ScriptEngine::Of(engine, "QSHFT.NewObjectValue");
    return NewValueHolder(owner,
                          object != nullptr ? ObjectOf(object) : JSValueMakeNull(owner.context()));
  });
}

QSHFTValue DuplicateValue(QSHFTValue value) {
  return QshftOp("QSHFT.DuplicateValue", [&] {
    QSHFTValueRec& original = ValueOf(value, "QSHFT.DuplicateValue");
    return NewValueHolder(*original.engine, original.value);
  });
}

void ReleaseValue(QSHFTValue value) {
  // A holder whose engine has gone is still the caller's to free.
  delete value;
}

void InitValue(QSHFTValue value) {
  QshftOp("QSHFT.InitValue", [&] {
    QSHFTValueRec& holder = ValueOf(value, "QSHFT.InitValue");
    holder.Set(JSValueMakeUndefined(holder.engine->context()));
  });
}

QSHFTValueType ValueType(QSHFTValue value) {
  return QshftOp("QSHFT.ValueType", [&] {
    QSHFTValueRec& holder = ValueOf(value, "QSHFT.ValueType");
    switch (JSValueGetType(holder.engine->context(), holder.value)) {
      case kJSTypeBoolean:
        return kQSHFTBoolean;
      case kJSTypeNumber:
        return kQSHFTNumber;
      case kJSTypeString:
        return kQSHFTString;
      case kJSTypeNull:
        return kQSHFTNull;
      case kJSTypeObject:
        return kQSHFTObjectType;
      default:  // undefined, and kinds the host does not pass (symbols, big integers)
        return kQSHFTUndefined;
    }
  });
}

bool ValueAsBool(QSHFTValue value) {
  return QshftOp("QSHFT.ValueAsBool", [&] {
    QSHFTValueRec& holder = ValueOf(value, "QSHFT.ValueAsBool");
    return JSValueToBoolean(holder.engine->context(), holder.value);
  });
}

double ValueAsNumber(QSHFTValue value) {
  return QshftOp("QSHFT.ValueAsNumber", [&] {
    QSHFTValueRec& holder = ValueOf(value, "QSHFT.ValueAsNumber");
    return Converted(holder, "QSHFT.ValueAsNumber", JSValueToNumber);
  });
}

QSHFTObject ValueAsObject(QSHFTValue value) {
  return QshftOp("QSHFT.ValueAsObject", [&]() -> QSHFTObject {
    QSHFTValueRec& holder = ValueOf(value, "QSHFT.ValueAsObject");
    const JSContextRef context = holder.engine->context();
    if (!JSValueIsObject(context, holder.value)) return nullptr;
    const JSObjectRef object = JSValueToObject(context, holder.value, nullptr);
    JSValueProtect(context, object);
    return HandleOf(object);
  });
}

SXText ValueAsText(QSHFTValue value) {
  return QshftOp("QSHFT.ValueAsText", [&] {
    QSHFTValueRec& holder = ValueOf(value, "QSHFT.ValueAsText");
    const JSStringRef text = Converted(holder, "QSHFT.ValueAsText", JSValueToStringCopy);
    return NewTextObject(JsString::Adopt(text).Units());
  });
}

char* ValueToStringCopy(QSHFTValue value) {
  return QshftOp("QSHFT.ValueToStringCopy", [&] {
    QSHFTValueRec& holder = ValueOf(value, "QSHFT.ValueToStringCopy");
    const JSStringRef text = Converted(holder, "QSHFT.ValueToStringCopy", JSValueToStringCopy);
    const std::string utf8 = JsString::Adopt(text).Utf8();
    char* copy = static_cast<char*>(std::malloc(utf8.size() + 1));
    if (copy == nullptr) RaiseError(kErrNoMemory, "QSHFT.ValueToStringCopy: out of memory");
    std::memcpy(copy, utf8.c_str(), utf8.size() + 1);
    return copy;
  });
}

void FreeEngineString(char* text) { std::free(text); }

void SetValueBool(QSHFTValue value, bool b) {
  QshftOp("QSHFT.SetValueBool", [&] {
    QSHFTValueRec& holder = ValueOf(value, "QSHFT.SetValueBool");
    holder.Set(JSValueMakeBoolean(holder.engine->context(), b));
  });
}

void SetValueInt(QSHFTValue value, std::int32_t i) { SetValueNumber(value, i); }

void SetValueNumber(QSHFTValue value, double d) {
  QshftOp("QSHFT.SetValueNumber", [&] {
    QSHFTValueRec& holder = ValueOf(value, "QSHFT.SetValueNumber");
    holder.Set(JSValueMakeNumber(holder.engine->context(), d));
  });
}

void SetValueString(QSHFTValue value, const char* utf8) {
  QshftOp("QSHFT.SetValueString", [&] {
    QSHFTValueRec& holder = ValueOf(value, "QSHFT.SetValueString");
    holder.Set(StringValue(holder.engine->context(), utf8));
  });
}

void SetValueText(QSHFTValue value, SXText text) {
  QshftOp("QSHFT.SetValueText", [&] {
    QSHFTValueRec& holder = ValueOf(value, "QSHFT.SetValueText");
    const JsString units(TextOf(text, "QSHFT.SetValueText").units);
    holder.Set(JSValueMakeString(holder.engine->context(), units.get()));
  });
}

void SetValueObject(QSHFTValue value, QSHFTObject object) {
  QshftOp("QSHFT.SetValueObject", [&] {
    QSHFTValueRec& holder = ValueOf(value, "QSHFT.SetValueObject");
    holder.Set(object != nullptr ? ObjectOf(object) : JSValueMakeNull(holder.engine->context()));
  });
}

bool IsFunction(QSHFTValue value) {
  return QshftOp("QSHFT.IsFunction", [&] {
    QSHFTValueRec& holder = ValueOf(value, "QSHFT.IsFunction");
    const JSContextRef context = holder.engine->context();
    return JSValueIsObject(context, holder.value) &&
           JSObjectIsFunction(context, JSValueToObject(context, holder.value, nullptr));
  });
}

}  // namespace verdant::qshft_ops
