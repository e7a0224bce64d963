#pragma once
// The script-engine operations of the host's "QSHFT" table (contracts in
// qshft_table.h). Each raises a host error naming the operation on failure.

#include <cstddef>
#include <cstdint>

#include "qshft_table.h"

namespace verdant::qshft_ops {

// Engines.
QSHFTContext GetAppEngine();
QSHFTContext NewContext();
void ReleaseContext(QSHFTContext engine);
QSHFTContext GetEngine(QSHFTObject object);
QSHFTContext GetValueEngine(QSHFTValue value);
QSHFTObject GlobalObject(QSHFTContext engine);
void EnterEngine(QSHFTContext engine);
void LeaveEngine(QSHFTContext engine);
bool EngineBusy(QSHFTContext engine);
void SetExecutionTimeLimit(QSHFTContext engine, double seconds);
double GetExecutionTimeLimit(QSHFTContext engine);
bool CheckURLAccess(PDDoc doc, std::int32_t purpose, SXText url, bool report, bool ask);
bool RunScript(QSHFTContext engine, const char* source, const char* sourceName,
               std::int32_t firstLine, QSHFTObject event, QSHFTObject thisObject,
               QSHFTValue result);
void ConsolePrint(const char* utf8);

// The current document of the application engine's scripts.
void PushDocContext(PDDoc doc);
void PopDocContext(PDDoc doc);

// The application engine's "app" object.
QSHFTObject GetAppObject();

// Values.
QSHFTValue NewValue(QSHFTContext engine);
QSHFTValue NewBoolValue(QSHFTContext engine, bool value);
QSHFTValue NewNumberValue(QSHFTContext engine, double value);
QSHFTValue NewStringValue(QSHFTContext engine, const char* utf8);
QSHFTValue NewStringValueFromHostText(QSHFTContext engine, SXText text);
QSHFTValue NewObjectValue(QSHFTContext engine, QSHFTObject object);
QSHFTValue DuplicateValue(QSHFTValue value);
void ReleaseValue(QSHFTValue value);
void InitValue(QSHFTValue value);
QSHFTValueType ValueType(QSHFTValue value);
bool ValueAsBool(QSHFTValue value);
double ValueAsNumber(QSHFTValue value);
QSHFTObject ValueAsObject(QSHFTValue value);
SXText ValueAsText(QSHFTValue value);
char* ValueToStringCopy(QSHFTValue value);
void FreeEngineString(char* text);
void SetValueBool(QSHFTValue value, bool b);
void SetValueInt(QSHFTValue value, std::int32_t i);
void SetValueNumber(QSHFTValue value, double d);
void SetValueString(QSHFTValue value, const char* utf8);
void SetValueObject(QSHFTValue value, QSHFTObject object);
void SetValueText(QSHFTValue value, SXText text);
bool IsFunction(QSHFTValue value);

// Objects.
QSHFTObject NewObjectOfClass(QSHFTContext engine, const char* className);
void HoldObject(QSHFTObject object);
void ReleaseObject(QSHFTObject object);
QSHFTClass ValueClass(QSHFTValue value);
const char* ClassName(QSHFTClass cls);
void RegisterClass(QSHFTContext engine, const char* className, QSHFTConstructorProc construct,
                   void* clientData);
void SetPrototype(QSHFTObject object, QSHFTObject prototype);
void* GetPrivateData(QSHFTObject object, const char* name);
void SetPrivateData(QSHFTObject object, const char* name, void* data);
void SetFinalizer(QSHFTObject object, QSHFTFinalizer finalizer);
void SetCatchAllAccessors(QSHFTObject object, QSHFTCatchAllGetter getter,
                          QSHFTCatchAllSetter setter, void* clientData);
void AddMethod(QSHFTObject object, const char* name, QSHFTMethodProc method, void* clientData);
void AddPropertyGetter(QSHFTObject object, const char* name, QSHFTGetterProc getter,
                       void* clientData);
void AddPropertyAccessors(QSHFTObject object, const char* name, QSHFTGetterProc getter,
                          QSHFTSetterProc setter, void* clientData);

// Properties and calls.
bool GetPropertyInto(QSHFTObject object, QSHFTValue name, QSHFTValue into);
bool PutProperty(QSHFTObject object, QSHFTValue name, QSHFTValue value);
bool DeleteProperty(QSHFTObject object, const char* name);
void EnumerateProperties(QSHFTObject object, QSHFTPropertyProc proc, void* clientData);
bool IsArray(QSHFTObject object);
std::int32_t ArrayLength(QSHFTObject object);
std::int32_t ReadArrayElements(QSHFTObject array, QSHFTArrayElement* out, std::int32_t capacity);
QSHFTObject NewArgumentList(QSHFTContext engine, const QSHFTValue* values, std::int32_t count);
bool CallMethod(QSHFTObject object, const char* name, QSHFTObject args, QSHFTValue result);
std::int32_t ParseArguments(QSHFTObject args, QSHFTArgSpec* specs, char* message,
                            std::size_t messageSize);

// Errors.
void ThrowScriptError(QSHFTContext engine, const char* where, std::int32_t number,
                      const char* message);
bool TakePendingException(QSHFTContext engine, QSHFTValue into);
void NewNamedErrorObject(QSHFTContext engine, const char* name, const char* message,
                         QSHFTValue into);
void ThrowValue(QSHFTContext engine, QSHFTValue value);
void AddErrorReporter(QSHFTContext engine, QSHFTErrorReporter reporter, void* clientData);
void RemoveErrorReporter(QSHFTContext engine, QSHFTErrorReporter reporter, void* clientData);

// Events.
QSHFTObject NewEvent(QSHFTContext engine);
void PushEvent(QSHFTObject event);
void PopEvent(QSHFTObject event);
QSHFTObject CurrentEvent(QSHFTContext engine);
void IsolateEvent(QSHFTObject event);
bool InOwnDocumentScript(QSHFTContext engine);
void AwaitCallback(bool awaited);
bool FileScriptsRan();
bool IsContextKind(QSHFTContext engine, const SXAtom* pairs, bool anyOnStack);

// Documents.
QSHFTObject DocScriptObject(PDDoc doc);
QSHFTObject CurrentDocObject(QSHFTContext engine);

// Objects for plug-ins.
void SetEventDocObject(QSHFTObject event, QSHFTObject docObject);

}  // namespace verdant::qshft_ops
