// Values and objects through the QSHFT table: types, conversions, classes,
// private data, methods, getters and catch-all accessors.
#include <cstring>

#include "host/runtime/text/host_text_ops.h"
#include "host/runtime/text/host_text_record.h"
#include "tests/host/script/engine_fixture.h"

namespace verdant::testing {
namespace {

using ValueTest = EngineTest;

// Drives the QSHFT table against the live engine of the fixture and checks each outcome from the
// host side, by running a script, or both. Values are handles that ScopedValue holds for a scope,
// while object handles from calls such as ValueAsObject are given back by hand with ReleaseObject.
// Callbacks are plain functions, so their state reaches them through a void* data pointer or
// through private data on the object. Where a script is to see a host-made value, the test puts it
// on the global object first.
TEST_F(ValueTest, ScriptResultsHaveTheirTypesAndConversions) {
  struct Case {
    const char* script;
    QSHFTValueType type;
    bool asBool;
    const char* asText;
    const char* className;
  };
  const Case cases[] = {
      {"true", kQSHFTBoolean, true, "true", "Boolean"},
      {"1.5", kQSHFTNumber, true, "1.5", "Number"},
      {"'Grüße'", kQSHFTString, true, "Grüße", "String"},
      {"''", kQSHFTString, false, "", "String"},
      {"undefined", kQSHFTUndefined, false, "undefined", "Undefined"},
      {"null", kQSHFTNull, false, "null", "Null"},
      {"({a: 1})", kQSHFTObjectType, true, "[object Object]", "Object"},
      {"[1, 'x', true]", kQSHFTObjectType, true, "1,x,true", "Array"},
      {"new Date(0)", kQSHFTObjectType, true, nullptr, "Date"},
      {"new Error('e')", kQSHFTObjectType, true, "Error: e", "Error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    // A fresh value for each row, so a type or text left by the row before cannot satisfy the
    // checks.
    const ScopedValue value{qshft, qshft.NewValue(engine)};
    ASSERT_TRUE(qshft.RunScript(engine, c.script, "values.js", 1, nullptr, nullptr, value));
    EXPECT_EQ(qshft.ValueType(value), c.type);
    EXPECT_EQ(qshft.ValueAsBool(value), c.asBool);
    // The text of a Date depends on the machine's time zone, so that row leaves asText null and
    // skips the comparison.
    if (c.asText != nullptr) {
      EXPECT_EQ(Text(value), c.asText);
    }
    EXPECT_STREQ(qshft.ClassName(qshft.ValueClass(value)), c.className);
    EXPECT_EQ(qshft.GetValueEngine(value), engine);
  }
}

TEST_F(ValueTest, MadeValuesReachScripts) {
  const SXText text = host_texts::NewText();
  TextOf(text, "test").SetUnits(u"from a host text");
  const ScopedValue values[] = {
      {qshft, qshft.NewBoolValue(engine, true)},
      {qshft, qshft.NewNumberValue(engine, 42)},
      {qshft, qshft.NewStringValue(engine, "utf-8 ü")},
      {qshft, qshft.NewStringValueFromHostText(engine, text)},
      {qshft, qshft.NewObjectValue(engine, nullptr)},
      {qshft, qshft.NewValue(engine)},
  };
  // Destroyed before a script reads the value made from it, so that value must hold its own copy
  // of the units.
  host_texts::DestroyText(text);
  // NewArgumentList takes a plain array of handles. These entries only borrow them; the
  // ScopedValue array remains the owner.
  QSHFTValue handles[std::size(values)];
  for (std::size_t i = 0; i < std::size(values); ++i) handles[i] = values[i].value;
  const QSHFTObject list = qshft.NewArgumentList(engine, handles, std::size(values));
  const ScopedValue listValue{qshft, qshft.NewObjectValue(engine, list)};
  const ScopedValue name{qshft, qshft.NewStringValue(engine, "given")};
  ASSERT_TRUE(qshft.PutProperty(qshft.GlobalObject(engine), name, listValue));
  // Drops only the hold that NewArgumentList gave. The global property still refers to the array,
  // so the script below can read it.
  qshft.ReleaseObject(list);
  // An object value made from a null handle is the script's null, whose typeof is "object", hence
  // object:null. A value from NewValue that nobody has set arrives as undefined.
  EXPECT_EQ(Run("given.map(v => typeof v + ':' + v).join('|')"),
            "boolean:true|number:42|string:utf-8 ü|string:from a host text|object:null|"
            "undefined:undefined");

  const ScopedValue copy{qshft, qshft.DuplicateValue(values[2])};
  // Null text makes an empty string, not a null value, which would read as "null". The duplicate
  // taken just before must not change with it.
  qshft.SetValueString(values[2], nullptr);
  EXPECT_EQ(Text(values[2]), "");
  EXPECT_EQ(Text(copy), "utf-8 ü");
  qshft.SetValueInt(copy, -7);
  EXPECT_EQ(qshft.ValueAsNumber(copy), -7);
  qshft.InitValue(copy);
  EXPECT_EQ(qshft.ValueType(copy), kQSHFTUndefined);
  const ScopedValue asText{qshft, qshft.NewStringValue(engine, "Zeichen")};
  const SXText back = qshft.ValueAsText(asText);
  EXPECT_EQ(TextOf(back, "test").units, u"Zeichen");
  // ValueAsText hands the caller a host text of its own, which has to be destroyed here.
  host_texts::DestroyText(back);
}

// Running the script succeeds, because it only builds the object. The throw comes when
// ValueToStringCopy calls the object's toString, and the script's message must then turn up in the
// detail of the HostError.
TEST_F(ValueTest, ConversionsThatThrowRaiseHostErrorOne) {
  const ScopedValue value{qshft, qshft.NewValue(engine)};
  ASSERT_TRUE(qshft.RunScript(engine, "({toString() { throw new Error('no text'); }})", "t.js", 1,
                              nullptr, nullptr, value));
  try {
    qshft.ValueToStringCopy(value);
    FAIL() << "no error";
  } catch (const HostError& error) {
    EXPECT_EQ(error.code(), kErrGeneral);
    EXPECT_NE(error.detail().find("no text"), std::string::npos) << error.detail();
  }
}

TEST_F(ValueTest, ObjectsCarryPrivateDataAndCountedHolds) {
  const QSHFTObject made = qshft.NewObjectOfClass(engine, "Aggregate");
  int marker = 0;
  qshft.SetPrivateData(made, "this", &marker);
  EXPECT_EQ(qshft.GetPrivateData(made, "this"), &marker);
  EXPECT_EQ(qshft.GetPrivateData(made, "other"), nullptr);
  const ScopedValue holder{qshft, qshft.NewObjectValue(engine, made)};
  EXPECT_STREQ(qshft.ClassName(qshft.ValueClass(holder)), "Aggregate");
  EXPECT_EQ(qshft.GetEngine(made), engine);
  const QSHFTObject same = qshft.ValueAsObject(holder);
  EXPECT_EQ(same, made);  // one handle per object
  // One handle now carries two holds, one from NewObjectOfClass and one from ValueAsObject, so it
  // has to be released twice.
  qshft.ReleaseObject(same);
  qshft.ReleaseObject(made);

  // The engine's own objects take private data too, unseen by scripts.
  const ScopedValue plain{qshft, qshft.NewValue(engine)};
  ASSERT_TRUE(qshft.RunScript(engine, "globalThis.plain = {a: 1}; plain", "p.js", 1, nullptr,
                              nullptr, plain));
  const QSHFTObject object = qshft.ValueAsObject(plain);
  // A plain number travels in the pointer here. It is never dereferenced, only expected back
  // unchanged.
  qshft.SetPrivateData(object, "SXRaiseERRORCODE", reinterpret_cast<void*>(0x40000003));
  EXPECT_EQ(qshft.GetPrivateData(object, "SXRaiseERRORCODE"), reinterpret_cast<void*>(0x40000003));
  // The keys join to "a" and the count of own names is 1, which gives "a1". Counting own names as
  // well would reveal private data kept as a non-enumerable property.
  EXPECT_EQ(Run("Object.keys(plain).join() + Object.getOwnPropertyNames(plain).length"), "a1");
  qshft.ReleaseObject(object);
  const ScopedValue number{qshft, qshft.NewNumberValue(engine, 1)};
  // A number has no object behind it, so the answer is null and there is nothing to release.
  EXPECT_EQ(qshft.ValueAsObject(number), nullptr);
}

// Adds up the script's arguments, starting from the double that data points to. With a base of
// 0.5, the call add(1, 2, 3) gives 6.5. The arguments arrive as an array object, so they are
// counted with ArrayLength and fetched by a number value as index.
bool Add(QSHFTContext engine, QSHFTObject, QSHFTObject args, QSHFTValue result, void* data) {
  const QSHFTTable& qshft = QSHFTServed().table;
  double sum = *static_cast<double*>(data);
  const std::int32_t count = qshft.ArrayLength(args);
  for (std::int32_t i = 0; i < count; ++i) {
    const ScopedValue index{qshft, qshft.NewNumberValue(engine, i)};
    const ScopedValue element{qshft, qshft.NewValue(engine)};
    qshft.GetPropertyInto(args, index, element);
    sum += qshft.ValueAsNumber(element);
  }
  qshft.SetValueNumber(result, sum);
  return true;
}

bool Answer(QSHFTContext, QSHFTObject, QSHFTValue result, void*) {
  QSHFTServed().table.SetValueString(result, "forty-two");
  return true;
}

// Answers names that start with "x", declines the rest; keeps what is set
// under names that start with "x" and lets the engine store the others.
bool CatchGet(QSHFTContext, QSHFTObject, const char* name, QSHFTValue result, void* data) {
  auto& stored = *static_cast<std::string*>(data);
  if (name[0] != 'x') return false;
  // The stored text is empty until CatchSet has run, so the first read answers just "got xray".
  QSHFTServed().table.SetValueString(result, (std::string("got ") + name + stored).c_str());
  return true;
}
bool CatchSet(QSHFTContext, QSHFTObject, const char* name, QSHFTValue value, void* data) {
  if (name[0] != 'x') return false;
  // The copied text belongs to the caller and goes back through FreeEngineString, once the
  // std::string has taken its characters.
  char* text = QSHFTServed().table.ValueToStringCopy(value);
  *static_cast<std::string*>(data) = std::string(" after ") + text;
  QSHFTServed().table.FreeEngineString(text);
  return true;
}

TEST_F(ValueTest, MethodsGettersAndCatchAllAccessors) {
  const QSHFTObject object = qshft.NewObjectOfClass(engine, "Markup");
  // The table is given the addresses of base and stored, so both must live for as long as a script
  // can still call into m.
  double base = 0.5;
  std::string stored;
  qshft.AddMethod(object, "add", &Add, &base);
  qshft.AddPropertyGetter(object, "answer", &Answer, nullptr);
  qshft.SetCatchAllAccessors(object, &CatchGet, &CatchSet, &stored);
  const ScopedValue value{qshft, qshft.NewObjectValue(engine, object)};
  const ScopedValue name{qshft, qshft.NewStringValue(engine, "m")};
  qshft.PutProperty(qshft.GlobalObject(engine), name, value);

  EXPECT_EQ(Run("m.add(1, 2, 3)"), "6.5");
  EXPECT_EQ(Run("m.answer"), "forty-two");
  EXPECT_EQ(Run("m.xray"), "got xray");
  // CatchSet takes xray and keeps " after 5" in stored. CatchGet appends that to whatever x name
  // is read next, so xyz shows it although only xray was set.
  EXPECT_EQ(Run("m.xray = 5; m.xyz"), "got xyz after 5");
  EXPECT_EQ(Run("m.other"), "undefined");  // declined: the engine's own lookup
  EXPECT_EQ(Run("m.other = 3; m.other"), "3");
  // Object.keys lists only "other", which the engine stored itself. The method and the getter are
  // not enumerable, and the x names never became properties of the object.
  EXPECT_EQ(Run("typeof m.add + Object.keys(m).join()"), "functionother");

  // From the host: a method called through the table.
  const ScopedValue one{qshft, qshft.NewNumberValue(engine, 1)};
  QSHFTValue args[] = {one};
  const QSHFTObject list = qshft.NewArgumentList(engine, args, 1);
  const ScopedValue result{qshft, qshft.NewValue(engine)};
  ASSERT_TRUE(qshft.CallMethod(object, "add", list, result));
  EXPECT_EQ(qshft.ValueAsNumber(result), 1.5);
  EXPECT_FALSE(qshft.CallMethod(object, "missing", list, result));
  const ScopedValue thrown{qshft, qshft.NewValue(engine)};
  // A failed call answers false and leaves the script error pending. The test takes it from the
  // engine here to read its message.
  EXPECT_TRUE(qshft.TakePendingException(engine, thrown));
  EXPECT_EQ(Text(thrown), "Error: missing is not a function");
  qshft.ReleaseObject(list);
  qshft.ReleaseObject(object);
  const ScopedValue math{qshft, Global("Math")};
  const QSHFTObject builtIn = qshft.ValueAsObject(math);
  EXPECT_THROW(qshft.SetFinalizer(builtIn, nullptr), HostError);  // not of a host class
  qshft.ReleaseObject(builtIn);
}

// Counts finalized Memo objects. Its address also serves as the non-null private data that
// Construct attaches.
int gFinalized = 0;
// Counts an object only if its private data can still be read while the finalizer runs, so the
// final total also proves that the data outlasts this call.
void CountFinal(QSHFTObject object) {
  gFinalized += QSHFTServed().table.GetPrivateData(object, "this") != nullptr ? 1 : 0;
}

// Private data and finalizer are attached before the arguments are parsed. An object whose
// construction then fails is therefore still finalized and counted; parsing first would lose the
// two failing cases from the total.
bool Construct(QSHFTContext engine, QSHFTObject object, QSHFTObject args, void*) {
  const QSHFTTable& qshft = QSHFTServed().table;
  qshft.SetPrivateData(object, "this", &gFinalized);
  qshft.SetFinalizer(object, &CountFinal);
  const ScopedValue title{qshft, qshft.NewValue(engine)};
  // The entry with a null name ends the list. The title argument is written into the scoped value,
  // whether it came by position or as a property of a single object argument, as in new
  // Memo({title: 'Named'}).
  QSHFTArgSpec specs[] = {{"title", kQSHFTString, 0, title},
                          {nullptr, kQSHFTAnyType, kQSHFTOptionalArg, nullptr}};
  char message[64];
  // Any answer but 0 means the arguments did not match, and message then holds the reason. Scripts
  // see it with "Memo: " in front and the error code as e.number.
  if (qshft.ParseArguments(args, specs, message, sizeof message) != 0) {
    qshft.ThrowScriptError(engine, "Memo", kQSHFTErrWrongArgument, message);
    return false;
  }
  const ScopedValue key{qshft, qshft.NewStringValue(engine, "title")};
  return qshft.PutProperty(object, key, title);
}

TEST_F(ValueTest, ConstructorClassesMakeObjectsWithFinalizers) {
  // The counter is global, so it starts from zero here even if the test is repeated in one
  // process.
  gFinalized = 0;
  qshft.RegisterClass(engine, "Memo", &Construct, nullptr);
  EXPECT_EQ(Run("var r = new Memo('Summary'); r.title + (r instanceof Memo)"), "Summarytrue");
  EXPECT_EQ(Run("new Memo({title: 'Named'}).title"), "Named");
  EXPECT_EQ(Run("try { new Memo(3) } catch (e) { e.number + ' ' + e.message }"),
            "5 Memo: argument title must be a string");
  EXPECT_EQ(Run("try { new Memo() } catch (e) { e.message }"), "Memo: missing argument title");
  EXPECT_THROW(qshft.RegisterClass(engine, "Memo", &Construct, nullptr), HostError);
  // Made without a run of Construct, so it has no finalizer and adds nothing to the count at the
  // end. It must still pass instanceof.
  const QSHFTObject made = qshft.NewObjectOfClass(engine, "Memo");
  const ScopedValue holder{qshft, qshft.NewObjectValue(engine, made)};
  const ScopedValue name{qshft, qshft.NewStringValue(engine, "made")};
  qshft.PutProperty(qshft.GlobalObject(engine), name, holder);
  EXPECT_EQ(Run("made instanceof Memo"), "true");
  qshft.ReleaseObject(made);
  // Finalizers run when the engine goes at the latest.
  qshft.ReleaseContext(engine);
  // Puts a live context back into the fixture's engine member, whose old handle has just been
  // released.
  engine = qshft.NewContext();
  // The four are the objects made with 'Summary', with {title: 'Named'}, with 3 and with no
  // argument.
  EXPECT_EQ(gFinalized, 4);  // every constructed object, the failed ones too
}

TEST_F(ValueTest, PropertiesEnumerateDeleteAndIndex) {
  const ScopedValue value{qshft, qshft.NewValue(engine)};
  ASSERT_TRUE(
      qshft.RunScript(engine, "({b: 2, a: 'x', c: [7, 8]})", "e.js", 1, nullptr, nullptr, value));
  const QSHFTObject object = qshft.ValueAsObject(value);
  std::string seen;
  qshft.EnumerateProperties(
      object,
      [](const char* name, QSHFTValue v, void* data) {
        auto& text = *static_cast<std::string*>(data);
        char* copy = QSHFTServed().table.ValueToStringCopy(v);
        text += std::string(name) + "=" + copy + ";";
        QSHFTServed().table.FreeEngineString(copy);
        return true;
      },
      &seen);
  // String keys come in the order they were created, b before a, and the array value turns into
  // its joined text 7,8.
  EXPECT_EQ(seen, "b=2;a=x;c=7,8;");
  EXPECT_TRUE(qshft.DeleteProperty(object, "a"));
  EXPECT_FALSE(qshft.IsArray(object));
  const ScopedValue key{qshft, qshft.NewStringValue(engine, "c")};
  const ScopedValue array{qshft, qshft.NewValue(engine)};
  ASSERT_TRUE(qshft.GetPropertyInto(object, key, array));
  const QSHFTObject list = qshft.ValueAsObject(array);
  EXPECT_TRUE(qshft.IsArray(list));
  EXPECT_EQ(qshft.ArrayLength(list), 2);
  const ScopedValue index{qshft, qshft.NewNumberValue(engine, 1)};
  const ScopedValue element{qshft, qshft.NewValue(engine)};
  ASSERT_TRUE(qshft.GetPropertyInto(list, index, element));
  EXPECT_EQ(qshft.ValueAsNumber(element), 8);
  // ArrayLength raises for an object that is no array, whereas ReadArrayElements answers -1 in
  // that case.
  EXPECT_THROW(qshft.ArrayLength(object), HostError);
  qshft.ReleaseObject(list);
  qshft.ReleaseObject(object);
}

TEST_F(ValueTest, ArrayElementsAreReadInOneCall) {
  const ScopedValue value{qshft, qshft.NewValue(engine)};
  // The gap after 'x' is a hole in the array. It still takes up an entry, read as undefined, so
  // the count is 8.
  ASSERT_TRUE(qshft.RunScript(engine, "[1.5, true, 'x', , null, [2, 3], {a: 1}, false]", "a.js", 1,
                              nullptr, nullptr, value));
  const QSHFTObject array = qshft.ValueAsObject(value);
  QSHFTArrayElement read[8] = {};
  ASSERT_EQ(qshft.ReadArrayElements(array, read, 8), 8);
  // Only numbers and booleans fill the number field, with true as 1 and false as 0. A string
  // reports its type alone.
  const struct {
    QSHFTValueType type;
    double number;
    bool isArray;
  } expected[] = {{kQSHFTNumber, 1.5, false},   {kQSHFTBoolean, 1, false},
                  {kQSHFTString, 0, false},     {kQSHFTUndefined, 0, false},
                  {kQSHFTNull, 0, false},       {kQSHFTObjectType, 0, true},
                  {kQSHFTObjectType, 0, false}, {kQSHFTBoolean, 0, false}};
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(read[i].type, expected[i].type);
    EXPECT_EQ(read[i].number, expected[i].number);
    EXPECT_EQ(read[i].isArray, expected[i].isArray);
    EXPECT_EQ(read[i].object != nullptr, expected[i].type == kQSHFTObjectType);
  }
  // The nested array is held and read in its turn.
  QSHFTArrayElement inner[2] = {};
  EXPECT_EQ(qshft.ReadArrayElements(read[5].object, inner, 2), 2);
  EXPECT_EQ(inner[1].number, 3);
  // Each element of object type comes with a hold of its own, so entries 5 and 6 are released
  // separately from the array.
  qshft.ReleaseObject(read[5].object);
  qshft.ReleaseObject(read[6].object);
  // Less room than elements: the length says how many there are.
  QSHFTArrayElement first[2] = {};
  EXPECT_EQ(qshft.ReadArrayElements(array, first, 2), 8);
  // A null buffer with no room is a plain question for the length; a null buffer that claims room
  // for 3 is an error.
  EXPECT_EQ(qshft.ReadArrayElements(array, nullptr, 0), 8);
  EXPECT_THROW(qshft.ReadArrayElements(array, nullptr, 3), HostError);
  qshft.ReleaseObject(array);

  // No array, or an element whose getter fails: -1, and the error is the script's.
  const ScopedValue plain{qshft, qshft.NewValue(engine)};
  ASSERT_TRUE(qshft.RunScript(engine, "({0: 1, length: 1})", "p.js", 1, nullptr, nullptr, plain));
  const QSHFTObject notArray = qshft.ValueAsObject(plain);
  // An index and a length property do not make an object an array.
  EXPECT_EQ(qshft.ReadArrayElements(notArray, first, 2), -1);
  qshft.ReleaseObject(notArray);
  const ScopedValue failing{qshft, qshft.NewValue(engine)};
  ASSERT_TRUE(qshft.RunScript(engine,
                              "(() => { const a = [[1], 2]; Object.defineProperty(a, 1, {get() "
                              "{ throw new Error('unreadable'); }}); return a; })()",
                              "f.js", 1, nullptr, nullptr, failing));
  const QSHFTObject throwing = qshft.ValueAsObject(failing);
  // Element 0 is an object and the getter of element 1 throws, so the read fails as a whole. On -1
  // the test treats no entry as held and releases none.
  EXPECT_EQ(qshft.ReadArrayElements(throwing, first, 2), -1);
  const ScopedValue error{qshft, qshft.NewValue(engine)};
  ASSERT_TRUE(qshft.TakePendingException(engine, error));
  EXPECT_NE(Text(error).find("unreadable"), std::string::npos);
  qshft.ReleaseObject(throwing);
}

}  // namespace
}  // namespace verdant::testing
