#pragma once
// The engine classes behind host objects: objects of host classes (with
// private data, a finalizer and catch-all accessors), native functions for
// methods and getters, constructors of registered classes, and the holder
// that keeps private data on the engine's own objects.

#include <JavaScriptCore/JavaScript.h>

#include <map>
#include <string>

#include "qshft_table.h"

namespace verdant {

class ScriptEngine;

/// What every private record of our classes starts with.
struct ClassPrivate {
  enum class Kind { kHostObject, kFunction, kConstructor, kHolder };
  explicit ClassPrivate(Kind k) : kind(k) {}
  virtual ~ClassPrivate() = default;
  Kind kind;
};

struct HostObjectRecord : ClassPrivate {
  explicit HostObjectRecord(std::string name)
      : ClassPrivate(Kind::kHostObject), className(std::move(name)) {}
  std::string className;
  std::map<std::string, void*, std::less<>> privateData;
  QSHFTFinalizer finalizer = nullptr;
  QSHFTCatchAllGetter getter = nullptr;
  QSHFTCatchAllSetter setter = nullptr;
  void* accessorData = nullptr;
};

/// A native function: a method (called with its arguments) or a getter.
struct FunctionRecord : ClassPrivate {
  FunctionRecord() : ClassPrivate(Kind::kFunction) {}
  std::string name;
  QSHFTMethodProc method = nullptr;
  QSHFTGetterProc getter = nullptr;
  QSHFTSetterProc setter = nullptr;  // a property's write half
  void* clientData = nullptr;
};

struct ConstructorRecord : ClassPrivate {
  ConstructorRecord() : ClassPrivate(Kind::kConstructor) {}
  std::string className;
  QSHFTConstructorProc construct = nullptr;
  void* clientData = nullptr;
  JSObjectRef prototype = nullptr;  // protected while the engine lives
};

/// The global object's class: a host class named "Global".
JSClassRef GlobalObjectClass();

JSObjectRef NewHostObject(ScriptEngine& engine, std::string className);
JSObjectRef NewFunction(ScriptEngine& engine, FunctionRecord* record);
JSObjectRef NewConstructor(ScriptEngine& engine, ConstructorRecord* record);

/// Adds a native method (not enumerable) or a computed read-only property.
void DefineMethod(ScriptEngine& engine, JSObjectRef object, const char* name,
                  QSHFTMethodProc method, void* clientData);
void DefineGetter(ScriptEngine& engine, JSObjectRef object, const char* name,
                  QSHFTGetterProc getter, void* clientData);
/// A computed property that is read and written; `setter` null makes it
/// read-only.
void DefineAccessors(ScriptEngine& engine, JSObjectRef object, const char* name,
                     QSHFTGetterProc getter, QSHFTSetterProc setter, void* clientData,
                     const char* operation = "QSHFT.AddPropertyAccessors");

/// The private record of one of our objects (any kind), or null.
ClassPrivate* PrivateOf(JSObjectRef object);
/// The host record of a host-class object, or null.
HostObjectRecord* HostRecordOf(JSObjectRef object);
/// The constructor record of a registered class in an engine, or null.
ConstructorRecord* ConstructorOf(ScriptEngine& engine, const std::string& className);

/// Private data of any object. Host objects keep it in their record; other
/// objects in a holder under a hidden key (made on first write).
void* GetPrivate(ScriptEngine& engine, JSObjectRef object, std::string_view name);
void SetPrivate(ScriptEngine& engine, JSObjectRef object, std::string_view name, void* data);

}  // namespace verdant
