#include "host/script/host_objects.h"

#include "host/runtime/core/host_errors.h"
#include "host/script/client_calls.h"
#include "host/script/js_string.h"
#include "host/script/object_handles.h"
#include "host/script/script_engine.h"
#include "host/script/script_value.h"

namespace verdant {

namespace {

// Set while the host asks whether an object defines a name itself, so that
// the catch-all accessors of the objects on the way stay out of it.
bool gProbing = false;

class StProbe {
 public:
  StProbe() : was_(gProbing) { gProbing = true; }
  ~StProbe() { gProbing = was_; }
  StProbe(const StProbe&) = delete;
  StProbe& operator=(const StProbe&) = delete;

 private:
  bool was_;
};

struct HolderRecord : ClassPrivate {
  HolderRecord() : ClassPrivate(Kind::kHolder) {}
  std::map<std::string, void*, std::less<>> data;
};

void Finalize(JSObjectRef object) {
  ClassPrivate* record = PrivateOf(object);
  if (record == nullptr) return;
  if (HostObjectRecord* host = HostRecordOf(object); host != nullptr && host->finalizer) {
    try {
      const StHostFrame frame;
      host->finalizer(HandleOf(object));
    } catch (const HostError&) {
      // Raised into our own frame; a collection has no one to tell.
    }
  }
  JSObjectSetPrivate(object, nullptr);
  delete record;
}

bool DefinesItself(JSContextRef context, JSObjectRef object, JSStringRef name) {
  const StProbe probe;
  return JSObjectHasProperty(context, object, name);
}

JSValueRef GetCatchAll(JSContextRef context, JSObjectRef object, JSStringRef name,
                       JSValueRef* exception) {
  HostObjectRecord* record = HostRecordOf(object);
  if (gProbing || record == nullptr || record->getter == nullptr) return nullptr;
  if (DefinesItself(context, object, name)) return nullptr;
  ScriptEngine& engine = ScriptEngine::OfContext(context, "a property read");
  QSHFTValueRec result(engine, nullptr);
  const std::string key = JsString::Adopt(JSStringRetain(name)).Utf8();
  const ClientOutcome outcome = CallClient(engine, exception, [&] {
    return record->getter(engine.handle(), HandleOf(object), key.c_str(), &result,
                          record->accessorData);
  });
  return outcome == ClientOutcome::kDone ? result.value : nullptr;
}

bool SetCatchAll(JSContextRef context, JSObjectRef object, JSStringRef name, JSValueRef value,
                 JSValueRef* exception) {
  HostObjectRecord* record = HostRecordOf(object);
  if (gProbing || record == nullptr || record->setter == nullptr) return false;
  if (DefinesItself(context, object, name)) return false;
  ScriptEngine& engine = ScriptEngine::OfContext(context, "a property write");
  QSHFTValueRec given(engine, value);
  const std::string key = JsString::Adopt(JSStringRetain(name)).Utf8();
  const ClientOutcome outcome = CallClient(engine, exception, [&] {
    return record->setter(engine.handle(), HandleOf(object), key.c_str(), &given,
                          record->accessorData);
  });
  return outcome != ClientOutcome::kDeclined;
}

JSObjectRef ArgumentArray(JSContextRef context, std::size_t count, const JSValueRef values[]) {
  return JSObjectMakeArray(context, count, values, nullptr);
}

JSValueRef CallFunction(JSContextRef context, JSObjectRef function, JSObjectRef self,
                        std::size_t count, const JSValueRef values[], JSValueRef* exception) {
  auto* record = static_cast<FunctionRecord*>(PrivateOf(function));
  ScriptEngine& engine = ScriptEngine::OfContext(context, "a host method");
  QSHFTValueRec result(engine, nullptr);
  const JSObjectRef args = ArgumentArray(context, count, values);
  const ClientOutcome outcome = CallClient(engine, exception, [&] {
    const auto target = HandleOf(self);
    if (record->setter != nullptr) {
      QSHFTValueRec written(engine, count > 0 ? values[0] : JSValueMakeUndefined(context));
      return record->setter(engine.handle(), target, &written, record->clientData);
    }
    return record->method != nullptr
               ? record->method(engine.handle(), target, HandleOf(args), &result,
                                record->clientData)
               : record->getter(engine.handle(), target, &result, record->clientData);
  });
  if (outcome == ClientOutcome::kDeclined)
    *exception = NewErrorObject(engine, record->name + ": failed");
  return outcome == ClientOutcome::kDone ? result.value : nullptr;
}

JSObjectRef Construct(JSContextRef context, JSObjectRef constructor, std::size_t count,
                      const JSValueRef values[], JSValueRef* exception) {
  auto* record = static_cast<ConstructorRecord*>(PrivateOf(constructor));
  ScriptEngine& engine = ScriptEngine::OfContext(context, "a constructor");
  const JSObjectRef object = NewHostObject(engine, record->className);
  JSObjectSetPrototype(context, object, record->prototype);
  const JSObjectRef args = ArgumentArray(context, count, values);
  const ClientOutcome outcome = CallClient(engine, exception, [&] {
    return record->construct == nullptr ||
           record->construct(engine.handle(), HandleOf(object), HandleOf(args), record->clientData);
  });
  if (outcome == ClientOutcome::kDeclined)
    *exception = NewErrorObject(engine, "new " + record->className + ": failed");
  return outcome == ClientOutcome::kDone ? object : nullptr;
}

bool IsInstance(JSContextRef context, JSObjectRef constructor, JSValueRef value, JSValueRef*) {
  if (!JSValueIsObject(context, value)) return false;
  const auto* record = static_cast<ConstructorRecord*>(PrivateOf(constructor));
  const HostObjectRecord* found = HostRecordOf(JSValueToObject(context, value, nullptr));
  return found != nullptr && found->className == record->className;
}

JSClassRef MakeClass(const char* name, bool catchAll, bool callable, bool constructor) {
  JSClassDefinition definition = kJSClassDefinitionEmpty;
  definition.className = name;
  definition.finalize = &Finalize;
  if (catchAll) {
    definition.getProperty = &GetCatchAll;
    definition.setProperty = &SetCatchAll;
  }
  if (callable) definition.callAsFunction = &CallFunction;
  if (constructor) {
    definition.callAsConstructor = &Construct;
    definition.hasInstance = &IsInstance;
  }
  return JSClassCreate(&definition);
}

// The classes live as long as the process; engines made later share them.
JSClassRef HostObjectClass() {
  static const JSClassRef cls = MakeClass("HostObject", true, false, false);
  return cls;
}
JSClassRef FunctionClass() {
  static const JSClassRef cls = MakeClass("HostFunction", false, true, false);
  return cls;
}
JSClassRef ConstructorClass() {
  static const JSClassRef cls = MakeClass("HostConstructor", false, false, true);
  return cls;
}
JSClassRef HolderClass() {
  static const JSClassRef cls = MakeClass("PrivateData", false, false, false);
  return cls;
}

HolderRecord* HolderOf(ScriptEngine& engine, JSObjectRef object, bool make) {
  const JSContextRef context = engine.context();
  const JSValueRef found = JSObjectGetPropertyForKey(context, object, engine.privateKey(), nullptr);
  if (found != nullptr && JSValueIsObjectOfClass(context, found, HolderClass()))
    return static_cast<HolderRecord*>(PrivateOf(JSValueToObject(context, found, nullptr)));
  if (!make) return nullptr;
  auto* record = new HolderRecord;
  const JSObjectRef holder = JSObjectMake(context, HolderClass(), record);
  JSValueRef failure = nullptr;
  JSObjectSetPropertyForKey(context, object, engine.privateKey(), holder,
                            kJSPropertyAttributeDontEnum | kJSPropertyAttributeDontDelete,
                            &failure);
  if (failure != nullptr)
    RaiseError(kErrBadParameter, "QSHFT.SetPrivateData: the object accepts no private data");
  return record;
}

}  // namespace

JSClassRef GlobalObjectClass() { return HostObjectClass(); }

JSObjectRef NewHostObject(ScriptEngine& engine, std::string className) {
  return JSObjectMake(engine.context(), HostObjectClass(),
                      new HostObjectRecord(std::move(className)));
}

JSObjectRef NewFunction(ScriptEngine& engine, FunctionRecord* record) {
  return JSObjectMake(engine.context(), FunctionClass(), record);
}

JSObjectRef NewConstructor(ScriptEngine& engine, ConstructorRecord* record) {
  return JSObjectMake(engine.context(), ConstructorClass(), record);
}

void DefineGetter(ScriptEngine& engine, JSObjectRef object, const char* name,
                  QSHFTGetterProc getter, void* clientData) {
  DefineAccessors(engine, object, name, getter, nullptr, clientData, "QSHFT.AddPropertyGetter");
}

void DefineAccessors(ScriptEngine& engine, JSObjectRef object, const char* name,
                     QSHFTGetterProc getter, QSHFTSetterProc setter, void* clientData,
                     const char* operation) {
  const auto makeFunction = [&](QSHFTGetterProc get, QSHFTSetterProc set) {
    auto* record = new FunctionRecord;
    record->name = name;
    record->getter = get;
    record->setter = set;
    record->clientData = clientData;
    return NewFunction(engine, record);
  };
  // Object.defineProperty(object, name, {get, set, configurable: true})
  const JSContextRef context = engine.context();
  const JSObjectRef descriptor = JSObjectMake(context, nullptr, nullptr);
  const JsString get("get");
  JSObjectSetProperty(context, descriptor, get.get(), makeFunction(getter, nullptr),
                      kJSPropertyAttributeNone, nullptr);
  if (setter != nullptr) {
    const JsString set("set");
    JSObjectSetProperty(context, descriptor, set.get(), makeFunction(nullptr, setter),
                        kJSPropertyAttributeNone, nullptr);
  }
  const JsString configurable("configurable");
  JSObjectSetProperty(context, descriptor, configurable.get(), JSValueMakeBoolean(context, true),
                      kJSPropertyAttributeNone, nullptr);
  const JsString objectName("Object");
  const JsString define("defineProperty");
  const JSObjectRef objectClass = JSValueToObject(
      context, JSObjectGetProperty(context, engine.global(), objectName.get(), nullptr), nullptr);
  const JSObjectRef defineProperty = JSValueToObject(
      context, JSObjectGetProperty(context, objectClass, define.get(), nullptr), nullptr);
  const JsString key(name);
  const JSValueRef arguments[] = {object, JSValueMakeString(context, key.get()), descriptor};
  JSValueRef failure = nullptr;
  JSObjectCallAsFunction(context, defineProperty, nullptr, 3, arguments, &failure);
  if (failure != nullptr)
    RaiseError(kErrBadParameter, std::string(operation) + ": the object refuses " + name);
}

void DefineMethod(ScriptEngine& engine, JSObjectRef object, const char* name,
                  QSHFTMethodProc method, void* clientData) {
  auto* record = new FunctionRecord;
  record->name = name;
  record->method = method;
  record->clientData = clientData;
  const JSObjectRef function = NewFunction(engine, record);
  const JsString key(name);
  JSValueRef failure = nullptr;
  JSObjectSetProperty(engine.context(), object, key.get(), function, kJSPropertyAttributeDontEnum,
                      &failure);
  if (failure != nullptr)
    RaiseError(kErrBadParameter, std::string("QSHFT.AddMethod: the object refuses ") + name);
}

ClassPrivate* PrivateOf(JSObjectRef object) {
  return static_cast<ClassPrivate*>(JSObjectGetPrivate(object));
}

HostObjectRecord* HostRecordOf(JSObjectRef object) {
  ClassPrivate* record = PrivateOf(object);
  return record != nullptr && record->kind == ClassPrivate::Kind::kHostObject
             ? static_cast<HostObjectRecord*>(record)
             : nullptr;
}

ConstructorRecord* ConstructorOf(ScriptEngine& engine, const std::string& className) {
  const auto found = engine.constructors().find(className);
  return found == engine.constructors().end() ? nullptr : found->second;
}

void* GetPrivate(ScriptEngine& engine, JSObjectRef object, std::string_view name) {
  if (HostObjectRecord* host = HostRecordOf(object)) {
    const auto found = host->privateData.find(name);
    return found == host->privateData.end() ? nullptr : found->second;
  }
  HolderRecord* holder = HolderOf(engine, object, false);
  if (holder == nullptr) return nullptr;
  const auto found = holder->data.find(name);
  return found == holder->data.end() ? nullptr : found->second;
}

void SetPrivate(ScriptEngine& engine, JSObjectRef object, std::string_view name, void* data) {
  if (HostObjectRecord* host = HostRecordOf(object)) {
    host->privateData.insert_or_assign(std::string(name), data);
    return;
  }
  HolderOf(engine, object, true)->data.insert_or_assign(std::string(name), data);
}

}  // namespace verdant
