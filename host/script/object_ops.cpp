// QSHFT operations on objects: classes, holds, private data, accessors.
#include "host/script/client_calls.h"
#include "host/script/host_objects.h"
#include "host/script/js_private_api.h"
#include "host/script/js_string.h"
#include "host/script/object_hooks.h"
#include "host/script/op_support.h"
#include "host/script/qshft_ops.h"

namespace verdant::qshft_ops {

namespace {

std::string RequireName(const char* name, const char* operation) {
  if (name == nullptr || *name == '\0')
    RaiseError(kErrBadParameter, std::string(operation) + ": no name given");
  return name;
}

HostObjectRecord& HostRecord(QSHFTObject object, const char* operation) {
  ScriptEngine::OfObject(ObjectOf(object), operation);
  HostObjectRecord* record = HostRecordOf(ObjectOf(object));
  if (record == nullptr)
    RaiseError(kErrBadParameter, std::string(operation) + ": the object is not of a host class");
  return *record;
}

/// The class name of an engine object: "Array", "Date", "Error", ...
std::string BuiltInClassName(ScriptEngine& engine, JSValueRef value) {
  const JSContextRef context = engine.context();
  const JSValueRef tag =
      JSObjectCallAsFunction(context, engine.builtInToString(),
                             JSValueToObject(context, value, nullptr), 0, nullptr, nullptr);
  std::string text = tag != nullptr ? ToUtf8(context, tag, nullptr) : "[object Object]";
  const std::string prefix = "[object ";
  return text.size() > prefix.size() ? text.substr(prefix.size(), text.size() - prefix.size() - 1)
                                     : "Object";
}

std::string ClassNameOf(ScriptEngine& engine, JSValueRef value) {
  const JSContextRef context = engine.context();
  switch (JSValueGetType(context, value)) {
    case kJSTypeBoolean:
      return "Boolean";
    case kJSTypeNumber:
      return "Number";
    case kJSTypeString:
      return "String";
    case kJSTypeNull:
      return "Null";
    case kJSTypeObject:
      break;
    default:
      return "Undefined";
  }
  const JSObjectRef object = JSValueToObject(context, value, nullptr);
  if (const HostObjectRecord* record = HostRecordOf(object)) return record->className;
  if (const ClassPrivate* ours = PrivateOf(object);
      ours && ours->kind != ClassPrivate::Kind::kHolder)
    return "Function";
  return BuiltInClassName(engine, value);
}

}  // namespace

QSHFTObject NewObjectOfClass(QSHFTContext engine, const char* className) {
  return QshftOp("QSHFT.NewObjectOfClass", [&] {
    ScriptEngine& owner = ScriptEngine::Of(engine, "QSHFT.NewObjectOfClass");
    const std::string name = RequireName(className, "QSHFT.NewObjectOfClass");
    const JSObjectRef object = NewHostObject(owner, name);
    JSValueProtect(owner.context(), object);
    if (ConstructorRecord* constructor = ConstructorOf(owner, name))
      JSObjectSetPrototype(owner.context(), object, constructor->prototype);
    RunObjectInitHooks(owner, name, object);
    return HandleOf(object);
  });
}

void HoldObject(QSHFTObject object) {
  QshftOp("QSHFT.HoldObject", [&] {
    JSValueProtect(ScriptEngine::OfObject(ObjectOf(object), "QSHFT.HoldObject").context(),
                   ObjectOf(object));
  });
}

void ReleaseObject(QSHFTObject object) {
  QshftOp("QSHFT.ReleaseObject", [&] {
    // A plug-in that ends after the host quit lets go of objects whose
    // engine, and memory, are gone: there is nothing left to let go.
    if (object == nullptr || !ScriptEngine::AnyLive()) return;
    JSValueUnprotect(ScriptEngine::OfObject(ObjectOf(object), "QSHFT.ReleaseObject").context(),
                     ObjectOf(object));
  });
}

QSHFTClass ValueClass(QSHFTValue value) {
  return QshftOp("QSHFT.ValueClass", [&] {
    QSHFTValueRec& holder = ValueOf(value, "QSHFT.ValueClass");
    return holder.engine->ClassNamed(ClassNameOf(*holder.engine, holder.value));
  });
}

const char* ClassName(QSHFTClass cls) {
  return QshftOp("QSHFT.ClassName", [&] {
    if (cls == nullptr) RaiseError(kErrBadParameter, "QSHFT.ClassName: no class given");
    return cls->name.c_str();
  });
}

void RegisterClass(QSHFTContext engine, const char* className, QSHFTConstructorProc construct,
                   void* clientData) {
  QshftOp("QSHFT.RegisterClass", [&] {
    ScriptEngine& owner = ScriptEngine::Of(engine, "QSHFT.RegisterClass");
    const std::string name = RequireName(className, "QSHFT.RegisterClass");
    if (ConstructorOf(owner, name) != nullptr)
      RaiseError(kErrBadParameter, "QSHFT.RegisterClass: the class " + name + " is registered");
    auto* record = new ConstructorRecord;
    record->className = name;
    record->construct = construct;
    record->clientData = clientData;
    record->prototype = NewHostObject(owner, name);
    JSValueProtect(owner.context(), record->prototype);
    const JSObjectRef constructor = NewConstructor(owner, record);
    const JsString prototypeKey("prototype");
    JSObjectSetProperty(owner.context(), constructor, prototypeKey.get(), record->prototype,
                        kJSPropertyAttributeDontEnum, nullptr);
    const JsString key(name);
    JSObjectSetProperty(owner.context(), owner.global(), key.get(), constructor,
                        kJSPropertyAttributeDontEnum, nullptr);
    owner.constructors().emplace(name, record);
    // The prototype refers to its constructor, so the one held keeps both.
    const JsString constructorKey("constructor");
    JSObjectSetProperty(owner.context(), record->prototype, constructorKey.get(), constructor,
                        kJSPropertyAttributeDontEnum, nullptr);
  });
}

void SetPrototype(QSHFTObject object, QSHFTObject prototype) {
  QshftOp("QSHFT.SetPrototype", [&] {
    ScriptEngine& owner = ScriptEngine::OfObject(ObjectOf(object), "QSHFT.SetPrototype");
    JSObjectSetPrototype(owner.context(), ObjectOf(object),
                         prototype != nullptr ? static_cast<JSValueRef>(ObjectOf(prototype))
                                              : JSValueMakeNull(owner.context()));
  });
}

void* GetPrivateData(QSHFTObject object, const char* name) {
  return QshftOp("QSHFT.GetPrivateData", [&]() -> void* {
    const std::string key = RequireName(name, "QSHFT.GetPrivateData");
    // Host objects answer without the engine, so finalizers may ask too.
    if (HostObjectRecord* record = object ? HostRecordOf(ObjectOf(object)) : nullptr) {
      const auto found = record->privateData.find(key);
      return found == record->privateData.end() ? nullptr : found->second;
    }
    ScriptEngine& owner = ScriptEngine::OfObject(ObjectOf(object), "QSHFT.GetPrivateData");
    return GetPrivate(owner, ObjectOf(object), key);
  });
}

void SetPrivateData(QSHFTObject object, const char* name, void* data) {
  QshftOp("QSHFT.SetPrivateData", [&] {
    const std::string key = RequireName(name, "QSHFT.SetPrivateData");
    if (HostObjectRecord* record = object ? HostRecordOf(ObjectOf(object)) : nullptr) {
      record->privateData.insert_or_assign(key, data);
      return;
    }
    ScriptEngine& owner = ScriptEngine::OfObject(ObjectOf(object), "QSHFT.SetPrivateData");
    SetPrivate(owner, ObjectOf(object), key, data);
  });
}

void SetFinalizer(QSHFTObject object, QSHFTFinalizer finalizer) {
  QshftOp("QSHFT.SetFinalizer",
          [&] { HostRecord(object, "QSHFT.SetFinalizer").finalizer = finalizer; });
}

void SetCatchAllAccessors(QSHFTObject object, QSHFTCatchAllGetter getter,
                          QSHFTCatchAllSetter setter, void* clientData) {
  QshftOp("QSHFT.SetCatchAllAccessors", [&] {
    HostObjectRecord& record = HostRecord(object, "QSHFT.SetCatchAllAccessors");
    record.getter = getter;
    record.setter = setter;
    record.accessorData = clientData;
  });
}

void AddMethod(QSHFTObject object, const char* name, QSHFTMethodProc method, void* clientData) {
  QshftOp("QSHFT.AddMethod", [&] {
    ScriptEngine& owner = ScriptEngine::OfObject(ObjectOf(object), "QSHFT.AddMethod");
    const std::string key = RequireName(name, "QSHFT.AddMethod");
    if (method == nullptr) RaiseError(kErrBadParameter, "QSHFT.AddMethod: no procedure for " + key);
    DefineMethod(owner, ObjectOf(object), key.c_str(), method, clientData);
  });
}

void AddPropertyGetter(QSHFTObject object, const char* name, QSHFTGetterProc getter,
                       void* clientData) {
  QshftOp("QSHFT.AddPropertyGetter", [&] {
    ScriptEngine& owner = ScriptEngine::OfObject(ObjectOf(object), "QSHFT.AddPropertyGetter");
    const std::string key = RequireName(name, "QSHFT.AddPropertyGetter");
    if (getter == nullptr)
      RaiseError(kErrBadParameter, "QSHFT.AddPropertyGetter: no procedure for " + key);
    DefineGetter(owner, ObjectOf(object), key.c_str(), getter, clientData);
  });
}

void AddPropertyAccessors(QSHFTObject object, const char* name, QSHFTGetterProc getter,
                          QSHFTSetterProc setter, void* clientData) {
  QshftOp("QSHFT.AddPropertyAccessors", [&] {
    ScriptEngine& owner = ScriptEngine::OfObject(ObjectOf(object), "QSHFT.AddPropertyAccessors");
    const std::string key = RequireName(name, "QSHFT.AddPropertyAccessors");
    if (getter == nullptr || setter == nullptr)
      RaiseError(kErrBadParameter, "QSHFT.AddPropertyAccessors: no procedures for " + key);
    DefineAccessors(owner, ObjectOf(object), key.c_str(), getter, setter, clientData);
  });
}

}  // namespace verdant::qshft_ops
