// QSHFT operations on properties, arrays and calls.
#include <algorithm>
#include <vector>

#include "host/runtime/core/script_deadline.h"
#include "host/script/client_calls.h"
#include "host/script/js_string.h"
#include "host/script/op_support.h"
#include "host/script/qshft_ops.h"

namespace verdant::qshft_ops {

namespace {

ScriptEngine& EngineOf(QSHFTObject object, const char* operation) {
  return ScriptEngine::OfObject(ObjectOf(object), operation);
}

/// Where a call's time in the engine is counted as a request.
template <typename Body>
bool InEngine(ScriptEngine& engine, Body&& body) {
  JSValueRef exception = nullptr;
  {
    const StScriptDeadline deadline(engine.timeLimit());
    const StEngineRequest request(engine);
    body(&exception);
  }
  return Settle(engine, exception);
}

std::int32_t LengthOf(JSContextRef context, JSObjectRef object) {
  const JsString length("length");
  return static_cast<std::int32_t>(JSValueToNumber(
      context, JSObjectGetProperty(context, object, length.get(), nullptr), nullptr));
}

}  // namespace

bool GetPropertyInto(QSHFTObject object, QSHFTValue name, QSHFTValue into) {
  return QshftOp("QSHFT.GetPropertyInto", [&] {
    ScriptEngine& engine = EngineOf(object, "QSHFT.GetPropertyInto");
    const JSValueRef key = ValueOf(name, "QSHFT.GetPropertyInto").value;
    QSHFTValueRec& target = ValueOf(into, "QSHFT.GetPropertyInto");
    JSValueRef found = nullptr;
    const bool done = InEngine(engine, [&](JSValueRef* exception) {
      found = JSObjectGetPropertyForKey(engine.context(), ObjectOf(object), key, exception);
    });
    if (done) target.Set(found);
    return done;
  });
}

bool PutProperty(QSHFTObject object, QSHFTValue name, QSHFTValue value) {
  return QshftOp("QSHFT.PutProperty", [&] {
    ScriptEngine& engine = EngineOf(object, "QSHFT.PutProperty");
    const JSValueRef key = ValueOf(name, "QSHFT.PutProperty").value;
    const JSValueRef stored = ValueOf(value, "QSHFT.PutProperty").value;
    return InEngine(engine, [&](JSValueRef* exception) {
      JSObjectSetPropertyForKey(engine.context(), ObjectOf(object), key, stored,
                                kJSPropertyAttributeNone, exception);
    });
  });
}

bool DeleteProperty(QSHFTObject object, const char* name) {
  return QshftOp("QSHFT.DeleteProperty", [&] {
    ScriptEngine& engine = EngineOf(object, "QSHFT.DeleteProperty");
    if (name == nullptr) RaiseError(kErrBadParameter, "QSHFT.DeleteProperty: no name given");
    const JsString key(name);
    bool deleted = false;
    const bool done = InEngine(engine, [&](JSValueRef* exception) {
      deleted = JSObjectDeleteProperty(engine.context(), ObjectOf(object), key.get(), exception);
    });
    return done && deleted;
  });
}

void EnumerateProperties(QSHFTObject object, QSHFTPropertyProc proc, void* clientData) {
  QshftOp("QSHFT.EnumerateProperties", [&] {
    ScriptEngine& engine = EngineOf(object, "QSHFT.EnumerateProperties");
    if (proc == nullptr) RaiseError(kErrBadParameter, "QSHFT.EnumerateProperties: no procedure");
    const JSContextRef context = engine.context();
    const JSPropertyNameArrayRef names = JSObjectCopyPropertyNames(context, ObjectOf(object));
    struct Release {
      JSPropertyNameArrayRef names;
      ~Release() { JSPropertyNameArrayRelease(names); }
    } release{names};
    const std::size_t count = JSPropertyNameArrayGetCount(names);
    for (std::size_t i = 0; i < count; ++i) {
      const JSStringRef name = JSPropertyNameArrayGetNameAtIndex(names, i);
      JSValueRef exception = nullptr;
      const JSValueRef value = JSObjectGetProperty(context, ObjectOf(object), name, &exception);
      if (!Settle(engine, exception))
        RaiseError(kErrGeneral, "QSHFT.EnumerateProperties: reading a property failed");
      QSHFTValueRec holder(engine, value);
      const std::string text = JsString::Adopt(JSStringRetain(name)).Utf8();
      if (!proc(text.c_str(), &holder, clientData)) break;
    }
  });
}

bool IsArray(QSHFTObject object) {
  return QshftOp("QSHFT.IsArray", [&] {
    return JSValueIsArray(EngineOf(object, "QSHFT.IsArray").context(), ObjectOf(object));
  });
}

std::int32_t ArrayLength(QSHFTObject object) {
  return QshftOp("QSHFT.ArrayLength", [&] {
    ScriptEngine& engine = EngineOf(object, "QSHFT.ArrayLength");
    if (!JSValueIsArray(engine.context(), ObjectOf(object)))
      RaiseError(kErrBadParameter, "QSHFT.ArrayLength: the object is not an array");
    return LengthOf(engine.context(), ObjectOf(object));
  });
}

std::int32_t ReadArrayElements(QSHFTObject array, QSHFTArrayElement* out, std::int32_t capacity) {
  return QshftOp("QSHFT.ReadArrayElements", [&]() -> std::int32_t {
    ScriptEngine& engine = EngineOf(array, "QSHFT.ReadArrayElements");
    if (capacity < 0 || (capacity > 0 && out == nullptr))
      RaiseError(kErrBadParameter, "QSHFT.ReadArrayElements: no room for the capacity given");
    const JSContextRef context = engine.context();
    const JSObjectRef object = ObjectOf(array);
    if (!JSValueIsArray(context, object)) return -1;
    std::int32_t length = 0;
    std::int32_t read = 0;
    const bool done = InEngine(engine, [&](JSValueRef* exception) {
      length = LengthOf(context, object);
      for (; read < std::min(length, capacity); ++read) {
        // An element may be an accessor that runs script code.
        const JSValueRef element =
            JSObjectGetPropertyAtIndex(context, object, static_cast<unsigned>(read), exception);
        if (*exception != nullptr) return;
        QSHFTArrayElement& slot = out[read];
        slot = QSHFTArrayElement{kQSHFTUndefined, 0, nullptr, false};
        switch (JSValueGetType(context, element)) {
          case kJSTypeBoolean:
            slot.type = kQSHFTBoolean;
            slot.number = JSValueToBoolean(context, element) ? 1 : 0;
            break;
          case kJSTypeNumber:
            slot.type = kQSHFTNumber;
            slot.number = JSValueToNumber(context, element, nullptr);
            break;
          case kJSTypeString:
            slot.type = kQSHFTString;
            break;
          case kJSTypeNull:
            slot.type = kQSHFTNull;
            break;
          case kJSTypeObject: {
            const JSObjectRef held = JSValueToObject(context, element, nullptr);
            JSValueProtect(context, held);
            slot.type = kQSHFTObjectType;
            slot.object = HandleOf(held);
            slot.isArray = JSValueIsArray(context, held);
            break;
          }
          default:
            break;
        }
      }
    });
    if (done) return std::max(length, 0);
    for (std::int32_t i = 0; i < read; ++i)
      if (out[i].object != nullptr) JSValueUnprotect(context, ObjectOf(out[i].object));
    return -1;
  });
}

QSHFTObject NewArgumentList(QSHFTContext engine, const QSHFTValue* values, std::int32_t count) {
  return QshftOp("QSHFT.NewArgumentList", [&] {
    ScriptEngine& owner = ScriptEngine::Of(engine, "QSHFT.NewArgumentList");
    if (count < 0 || (count > 0 && values == nullptr))
      RaiseError(kErrBadParameter, "QSHFT.NewArgumentList: no values for the count given");
    std::vector<JSValueRef> elements;
    for (std::int32_t i = 0; i < count; ++i)
      elements.push_back(ValueOf(values[i], "QSHFT.NewArgumentList").value);
    const JSObjectRef array =
        JSObjectMakeArray(owner.context(), elements.size(), elements.data(), nullptr);
    JSValueProtect(owner.context(), array);
    return HandleOf(array);
  });
}

bool CallMethod(QSHFTObject object, const char* name, QSHFTObject args, QSHFTValue result) {
  return QshftOp("QSHFT.CallMethod", [&] {
    ScriptEngine& engine = EngineOf(object, "QSHFT.CallMethod");
    if (name == nullptr) RaiseError(kErrBadParameter, "QSHFT.CallMethod: no method name");
    const JSContextRef context = engine.context();
    std::vector<JSValueRef> arguments;
    if (args != nullptr) {
      const std::int32_t count = LengthOf(context, ObjectOf(args));
      for (std::int32_t i = 0; i < count; ++i)
        arguments.push_back(
            JSObjectGetPropertyAtIndex(context, ObjectOf(args), static_cast<unsigned>(i), nullptr));
    }
    JSValueRef answer = nullptr;
    const bool done = InEngine(engine, [&](JSValueRef* exception) {
      const JsString key(name);
      const JSValueRef member =
          JSObjectGetProperty(context, ObjectOf(object), key.get(), exception);
      if (*exception != nullptr) return;
      if (member == nullptr || !JSValueIsObject(context, member) ||
          !JSObjectIsFunction(context, JSValueToObject(context, member, nullptr))) {
        *exception = NewErrorObject(engine, std::string(name) + " is not a function");
        return;
      }
      answer =
          JSObjectCallAsFunction(context, JSValueToObject(context, member, nullptr),
                                 ObjectOf(object), arguments.size(), arguments.data(), exception);
    });
    if (done && result != nullptr) ValueOf(result, "QSHFT.CallMethod").Set(answer);
    return done;
  });
}

}  // namespace verdant::qshft_ops
