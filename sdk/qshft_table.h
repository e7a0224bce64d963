#pragma once
// "QSHFT": the script engine. Version 0x100.
//
// Operations run on the main thread. Ones that fail raise a host error.

#include <cstddef>
#include <cstdint>

#include "verd_table.h"

VERD_DECLARE_HANDLE(QSHFTContext);  // a script engine context
VERD_DECLARE_HANDLE(QSHFTObject);   // a script object
VERD_DECLARE_HANDLE(QSHFTValue);    // a holder of one script value, the caller's until ReleaseValue
VERD_DECLARE_HANDLE(QSHFTClass);    // a class of script objects; lives as long as its engine

/// What ValueType answers.
enum QSHFTValueType : std::int32_t {
  kQSHFTBoolean = 0,
  kQSHFTNumber = 1,
  kQSHFTObjectType = 2,
  kQSHFTString = 3,
  kQSHFTUndefined = 4,  // the engine's empty value
  kQSHFTNull = 5,
};

/// A method of a script object: `args` is the array of the call's
/// arguments, `result` is stored into. Answers false to fail the call; with
/// a ThrowScriptError before, the script sees that error.
using QSHFTMethodProc = bool (*)(QSHFTContext engine, QSHFTObject self, QSHFTObject args,
                                 QSHFTValue result, void* clientData);
/// A computed read-only property.
using QSHFTGetterProc = bool (*)(QSHFTContext engine, QSHFTObject self, QSHFTValue result,
                                 void* clientData);
/// Catch-all accessors of one object, asked for every property it does not
/// define itself. Answering false declines: the engine goes on as without it
/// (a ThrowScriptError before the answer fails the access instead).
using QSHFTCatchAllGetter = bool (*)(QSHFTContext engine, QSHFTObject self, const char* name,
                                     QSHFTValue result, void* clientData);
using QSHFTCatchAllSetter = bool (*)(QSHFTContext engine, QSHFTObject self, const char* name,
                                     QSHFTValue value, void* clientData);
/// Runs when the engine collects an object or goes away. Only
/// GetPrivateData and SetPrivateData may be called from it.
using QSHFTFinalizer = void (*)(QSHFTObject object);
/// Told of each script error as it happens; may take it with
/// TakePendingException. Answers true when it handled the error.
using QSHFTErrorReporter = bool (*)(QSHFTContext engine, void* clientData);
/// One property in an enumeration; answer false to stop.
using QSHFTPropertyProc = bool (*)(const char* name, QSHFTValue value, void* clientData);
/// Makes the new object of a constructor class (`new Name(...)`); answers
/// false to fail.
using QSHFTConstructorProc = bool (*)(QSHFTContext engine, QSHFTObject object, QSHFTObject args,
                                      void* clientData);

/// One argument that ParseArguments reads; a table of them ends with an
/// entry whose name is null.
struct QSHFTArgSpec {
  const char* name;
  std::int32_t type;    // a QSHFTValueType, or kQSHFTAnyType
  std::uint32_t flags;  // kQSHFTOptionalArg
  QSHFTValue output;    // the caller's value, set to the argument (left as is when absent)
};
inline constexpr std::int32_t kQSHFTAnyType = 5;
inline constexpr std::uint32_t kQSHFTOptionalArg = 0x10000;
/// The script error numbers that ParseArguments and the host give.
inline constexpr std::int32_t kQSHFTErrWrongArgument = 5;

/// One element of an array as ReadArrayElements reads it.
struct QSHFTArrayElement {
  QSHFTValueType type;  // kQSHFTUndefined for a hole
  double number;        // a number's value; a boolean's, 1 or 0
  QSHFTObject object;   // an object, held for the caller (ReleaseObject); null otherwise
  bool isArray;         // the object is an array
};

/// Loads the string of a key into a host text; false when there is none.
using QSHFTStringProc = bool (*)(const char* key, SXText text, void* clientData);
/// Runs when the engine starts, with its context.
using QSHFTEngineHook = bool (*)(QSHFTContext context, void* clientData);
/// Runs when an object of the hook's class is made or goes away.
using QSHFTObjectHook = void (*)(QSHFTContext context, QSHFTObject object, void* clientData);

/// Takes the value a script writes to a computed property; answers false to
/// fail the write (with a ThrowScriptError before, the script sees that error).
using QSHFTSetterProc = bool (*)(QSHFTContext engine, QSHFTObject self, QSHFTValue value,
                                 void* clientData);

/// The event cabinet's mark of a script that a comments file (FDF) carries:
/// such a script is the file's data, and reaches no network.
inline constexpr const char* kQSHFTEventFromFile = "fromFile";

struct QSHFTTable {
  VerdTableHeader header;

  /// Registers a provider of strings that scripts ask for by key under a
  /// table name (name copied). A second provider for a name replaces it.
  void (*RegisterStringTable)(const char* tableName, QSHFTStringProc provider, void* clientData);
  /// Adds a hook run once when the engine starts.
  void (*AddEngineInitHook)(QSHFTEngineHook hook, void* clientData, void* reserved);
  /// Adds hooks run when an object of a class (name copied) is made and
  /// when it goes away.
  void (*AddObjectInitHook)(QSHFTObjectHook hook, const char* className, void* clientData);
  void (*AddObjectExitHook)(QSHFTObjectHook hook, const char* className, void* clientData);

  // Engines. The application engine runs batch and console scripts and owns
  // the documents' Doc objects; NewContext makes a separate engine.
  /// The process's application engine, made on first use; the host's.
  QSHFTContext (*GetAppEngine)();
  /// A new engine with the host's globals, its init hooks run; the caller's
  /// until ReleaseContext.
  QSHFTContext (*NewContext)();
  void (*ReleaseContext)(QSHFTContext engine);
  /// The engine of an object or of a value.
  QSHFTContext (*GetEngine)(QSHFTObject object);
  QSHFTContext (*GetValueEngine)(QSHFTValue value);
  /// The engine's global object; lives as long as the engine.
  QSHFTObject (*GlobalObject)(QSHFTContext engine);
  /// Bracket a request on an engine (they nest); EngineBusy is true inside.
  void (*EnterEngine)(QSHFTContext engine);
  void (*LeaveEngine)(QSHFTContext engine);
  bool (*EngineBusy)(QSHFTContext engine);
  /// Stops any script of the engine that runs longer than `seconds` (0: no
  /// limit) with an error saying so.
  void (*SetExecutionTimeLimit)(QSHFTContext engine, double seconds);
  /// Runs script text with `thisObject` as `this` (null: the global object)
  /// inside `event` when given. False on a script error, which stays pending.
  bool (*RunScript)(QSHFTContext engine, const char* source, const char* sourceName,
                    std::int32_t firstLine, QSHFTObject event, QSHFTObject thisObject,
                    QSHFTValue result);
  /// Writes a line to the script console (standard output in a batch run).
  void (*ConsolePrint)(const char* utf8);

  // Values.
  /// A new value holding the engine's empty value.
  QSHFTValue (*NewValue)(QSHFTContext engine);
  QSHFTValue (*NewBoolValue)(QSHFTContext engine, bool value);
  QSHFTValue (*NewNumberValue)(QSHFTContext engine, double value);
  /// From UTF-8 text (null gives "").
  QSHFTValue (*NewStringValue)(QSHFTContext engine, const char* utf8);
  QSHFTValue (*NewStringValueFromHostText)(QSHFTContext engine, SXText text);
  /// Refers to the object; a null object gives the null value.
  QSHFTValue (*NewObjectValue)(QSHFTContext engine, QSHFTObject object);
  QSHFTValue (*DuplicateValue)(QSHFTValue value);
  void (*ReleaseValue)(QSHFTValue value);
  /// Makes the value the engine's empty value again.
  void (*InitValue)(QSHFTValue value);
  QSHFTValueType (*ValueType)(QSHFTValue value);
  /// The value as the script would convert it. A conversion that runs
  /// script code and fails raises host error 1.
  bool (*ValueAsBool)(QSHFTValue value);
  double (*ValueAsNumber)(QSHFTValue value);
  /// The object the value holds, held for the caller (ReleaseObject); null
  /// when it holds none.
  QSHFTObject (*ValueAsObject)(QSHFTValue value);
  /// A new host text, the caller's (SXExtra.DestroyText).
  SXText (*ValueAsText)(QSHFTValue value);
  /// UTF-8 text, the caller's until FreeEngineString.
  char* (*ValueToStringCopy)(QSHFTValue value);
  void (*FreeEngineString)(char* text);
  void (*SetValueBool)(QSHFTValue value, bool b);
  void (*SetValueInt)(QSHFTValue value, std::int32_t i);
  void (*SetValueNumber)(QSHFTValue value, double d);
  void (*SetValueString)(QSHFTValue value, const char* utf8);
  /// Refers to the object; null stores the null value.
  void (*SetValueObject)(QSHFTValue value, QSHFTObject object);
  bool (*IsFunction)(QSHFTValue value);

  // Objects. Every object handle that an operation answers "held" keeps the
  // object alive until ReleaseObject.
  /// A new object of a class by name: a registered constructor class, or a
  /// plain host class of that name made on first use. Held; the class's
  /// object init hooks run.
  QSHFTObject (*NewObjectOfClass)(QSHFTContext engine, const char* className);
  void (*HoldObject)(QSHFTObject object);
  void (*ReleaseObject)(QSHFTObject object);
  QSHFTClass (*ValueClass)(QSHFTValue value);
  /// "Object", "Array", "Date", "Error", ... or a host class's name.
  const char* (*ClassName)(QSHFTClass cls);
  /// Registers `new className(...)` in the engine; `construct` fills each
  /// new object.
  void (*RegisterClass)(QSHFTContext engine, const char* className, QSHFTConstructorProc construct,
                        void* clientData);
  void (*SetPrototype)(QSHFTObject object, QSHFTObject prototype);
  /// Private data: pointers stored under a name, unseen by scripts.
  void* (*GetPrivateData)(QSHFTObject object, const char* name);
  void (*SetPrivateData)(QSHFTObject object, const char* name, void* data);
  /// Host-class objects only: the finalizer and the catch-all accessors.
  void (*SetFinalizer)(QSHFTObject object, QSHFTFinalizer finalizer);
  void (*SetCatchAllAccessors)(QSHFTObject object, QSHFTCatchAllGetter getter,
                               QSHFTCatchAllSetter setter, void* clientData);
  void (*AddMethod)(QSHFTObject object, const char* name, QSHFTMethodProc method, void* clientData);
  void (*AddPropertyGetter)(QSHFTObject object, const char* name, QSHFTGetterProc getter,
                            void* clientData);

  // Properties. Names are string or number values. A script error answers
  // false and stays pending; the engine's error reporters are told.
  bool (*GetPropertyInto)(QSHFTObject object, QSHFTValue name, QSHFTValue into);
  bool (*PutProperty)(QSHFTObject object, QSHFTValue name, QSHFTValue value);
  bool (*DeleteProperty)(QSHFTObject object, const char* name);
  /// The object's own enumerable properties, in the engine's order.
  void (*EnumerateProperties)(QSHFTObject object, QSHFTPropertyProc proc, void* clientData);
  bool (*IsArray)(QSHFTObject object);
  std::int32_t (*ArrayLength)(QSHFTObject object);
  /// A new array of the values (copied), held: the argument list of a call.
  QSHFTObject (*NewArgumentList)(QSHFTContext engine, const QSHFTValue* values, std::int32_t count);
  /// Calls the object's method `name` with the arguments (null: none).
  bool (*CallMethod)(QSHFTObject object, const char* name, QSHFTObject args, QSHFTValue result);
  /// Reads a call's arguments by position, or by name from one object
  /// argument. Answers 0, or a script error number with `message` filled.
  std::int32_t (*ParseArguments)(QSHFTObject args, QSHFTArgSpec* specs, char* message,
                                 std::size_t messageSize);

  // Errors.
  /// Makes a script error the pending exception of the engine: message
  /// "where: message" (or the number alone), property "number".
  void (*ThrowScriptError)(QSHFTContext engine, const char* where, std::int32_t number,
                           const char* message);
  /// Moves the pending exception into `into`; false when there is none.
  bool (*TakePendingException)(QSHFTContext engine, QSHFTValue into);
  void (*AddErrorReporter)(QSHFTContext engine, QSHFTErrorReporter reporter, void* clientData);
  void (*RemoveErrorReporter)(QSHFTContext engine, QSHFTErrorReporter reporter, void* clientData);

  // Events: what a script runs in. An event's private data "Event" is a
  // cabinet whose atoms "asType" and "asName" say what it is; the event of a
  // script an FDF file carries also holds kQSHFTEventFromFile (integer 1).
  /// A new event, kept by the engine until it has been pushed and popped.
  QSHFTObject (*NewEvent)(QSHFTContext engine);
  void (*PushEvent)(QSHFTObject event);
  /// Pops the event, which must be the current one.
  void (*PopEvent)(QSHFTObject event);
  /// The current event, or null.
  QSHFTObject (*CurrentEvent)(QSHFTContext engine);
  /// True when the current event (with `anyOnStack`, any event on the
  /// stack) is one of the (type, name) pairs, a list ended by two kNullAtom.
  bool (*IsContextKind)(QSHFTContext engine, const SXAtom* pairs, bool anyOnStack);

  // Documents.
  /// The Doc object of an open document in the application engine, made
  /// with its init hooks on first use; lives until the document closes.
  QSHFTObject (*DocScriptObject)(PDDoc doc);
  /// The Doc object that the current script runs for, or null.
  QSHFTObject (*CurrentDocObject)(QSHFTContext engine);

  /// Makes the Doc object (null: none) the current document of scripts run
  /// while the event is current; the attachment ends when it is popped.
  void (*SetEventDocObject)(QSHFTObject event, QSHFTObject docObject);

  /// A computed property that scripts read (`getter`) and write (`setter`);
  /// both required, kept as long as the object lives.
  void (*AddPropertyAccessors)(QSHFTObject object, const char* name, QSHFTGetterProc getter,
                               QSHFTSetterProc setter, void* clientData);

  /// The "app" object of the application engine; the engine's, valid while
  /// it lives. Raises kErrGeneral when the engine has none.
  QSHFTObject (*GetAppObject)();

  /// Stores into `into` a new Error object whose `name` is `name` (null:
  /// "Error") and whose message is `message` (UTF-8, null: "").
  void (*NewErrorObject)(QSHFTContext engine, const char* name, const char* message,
                         QSHFTValue into);
  /// Makes the value the engine's pending exception, as `throw` would; the
  /// method that calls it then answers false.
  void (*ThrowValue)(QSHFTContext engine, QSHFTValue value);
  /// The limit SetExecutionTimeLimit gave the engine, in seconds (0: none),
  /// so that a caller can tighten it for a while and put it back.
  double (*GetExecutionTimeLimit)(QSHFTContext engine);
  /// Makes the document's Doc object the current document of the
  /// application engine's scripts (CurrentDocObject) until the matching
  /// Pop, which names the same document. Brackets nest. kErrBadParameter
  /// for a null document, or a Pop that does not match the last Push.
  void (*PushDocContext)(PDDoc doc);
  void (*PopDocContext)(PDDoc doc);
  /// Whether the user's Internet preferences let the scripts of `doc` (null:
  /// a script of no document) reach `url` for `purpose` (a QSHFTURLPurpose;
  /// another raises kErrBadParameter). With `report` a refusal is written
  /// to the script console, naming the document, the server and why. With
  /// `ask` a refused server is put to the user first (allow once, always,
  /// or refuse); a batch run declines unless it accepts every question.
  /// Main thread.
  bool (*CheckURLAccess)(PDDoc doc, std::int32_t purpose, SXText url, bool report, bool ask);
  /// Stores the text's characters, every one (a NUL too), into the value.
  void (*SetValueText)(QSHFTValue value, SXText text);
  /// Marks an event, made and not yet pushed, as a document's own script's:
  /// while it is on the stack, nothing above it inherits the kinds below it
  /// (IsContextKind with `anyOnStack` stops there).
  void (*IsolateEvent)(QSHFTObject event);
  /// True while an event that IsolateEvent marked, or a document's opening
  /// or FDF script, is on the engine's stack.
  bool (*InOwnDocumentScript)(QSHFTContext engine);
  /// Says that a script's handler will be called later from idle work (true)
  /// or has been, or never will be (false); each true is matched by one
  /// false. A batch run, which has no event loop, keeps doing idle work
  /// until its time limit while any is awaited. Main thread.
  void (*AwaitCallback)(bool awaited);
  /// True once a script a comments (FDF) file carries has run in this
  /// process. Events pushed while such a script is on the stack carry its
  /// kQSHFTEventFromFile mark. Main thread.
  bool (*FileScriptsRan)();
  /// Reads the first elements of an array, as many as `capacity`, in one
  /// step, in order, into `out`. Texts are only typed: their characters are
  /// read through GetPropertyInto. Answers the array's length, which may
  /// exceed `capacity`, or -1 when the object is no array or reading an
  /// element failed (the script error stays pending, and nothing is held).
  std::int32_t (*ReadArrayElements)(QSHFTObject array, QSHFTArrayElement* out,
                                    std::int32_t capacity);
};

/// The event of a document-level script carries, under this key of its
/// "Event" cabinet, the script's key in the document's name tree (UTF-8).
inline constexpr const char* kQSHFTDocScriptNameKey = "docScriptName";

/// What a script wants of a URL (QSHFT.CheckURLAccess).
enum QSHFTURLPurpose : std::int32_t {
  kQSHFTURLScriptRequest = 2,  // send a request to the server (web services, Net.HTTP)
};

inline constexpr std::uint32_t kQSHFTVersion = 0x100;
