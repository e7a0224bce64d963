// Script values and aggregate values converted into each other through the
// real engine on the live host.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/zil_obj_shadow_ref.h"
#include "core/script/qs_object_ref.h"
#include "core/script/qs_val.h"
#include "core/script/script_aggregate.h"
#include "tests/support/live_host.h"

namespace vidadi {
namespace {

class ScriptAggregateTest : public ::testing::Test {
 protected:
  // The context can only be made once the host runs, so the member is optional and is filled here.
  // A host error while making it shows as a code other than 0.
  ScriptAggregateTest() {
    verdant::testing::LiveHost();
    EXPECT_EQ(CatchHostError([&] { context_.emplace(QSObjectRef::NewContext()); }), 0);
  }

  QSHFTContext engine() const { return context_->engine(); }
  const QSHFTTable& qs() const { return *gHost.qshft.table; }

  /// The value a script expression gives.
  CQS::Val Eval(const std::string& text) {
    // The parentheses make the text an expression. Without them "{ read: 1 }" would be parsed as a
    // block with a label and not as an object.
    CQS::Val result(engine());
    EXPECT_TRUE(qs().RunScript(engine(), ("(" + text + ")").c_str(), "t.js", 1, nullptr, nullptr,
                               result.handle()))
        << text;
    return result;
  }
  CAgg FromScript(const std::string& text, bool textKeys) {
    CAgg value;
    // The source value stays in scope for the whole conversion, because the conversion works on
    // its handle.
    const CQS::Val source = Eval(text);
    QSValueToCAgg(value, source.handle(), textKeys);
    return value;
  }
  /// Converts a value into the script global `v` and answers what `probe`
  /// makes of it.
  std::string ToScript(CAgg& value, const std::string& probe) {
    // The value is converted first, then stored as the global, and only then does the probe run,
    // so the probe can name `v`. The global stays set after the return, and ClassOf and the shadow
    // test build on that.
    const CQS::Val converted(engine());
    CAggToQSValue(converted.handle(), value);
    const CQS::Val key(engine(), "v");
    qs().PutProperty(qs().GlobalObject(engine()), key.handle(), converted.handle());
    return Eval(probe).GetStdString();
  }
  /// The engine's class name of the script form of a value, which is left in `v`.
  std::string ClassOf(CAgg& value) {
    // The probe '' is there only to get the value stored in `v`. Its own result is dropped.
    ToScript(value, "''");
    const CQS::Val v = Eval("v");
    return qs().ClassName(qs().ValueClass(v.handle()));
  }
  static std::string Text(CAgg& value) {
    // Cloning to the host's script gives one form to compare, whatever kind the text had: é reads
    // as the bytes C3 A9. The bytes are taken by length, so a zero byte would not cut them short.
    const CTextStringPtr clone(TextString::CloneAs(value.AsTextString(), kTextHostScript));
    return std::string(TextString::GetBytes(clone.get()),
                       static_cast<std::size_t>(TextString::GetLength(clone.get())));
  }
  SXAtom Atom(const char* name) const { return gHost.core->InternAtom(name); }

  std::optional<QSObjectRef> context_;
};

TEST_F(ScriptAggregateTest, LeavesArraysAndDictionaries) {
  // An ASSERT inside the body returns from the lambda only. The outer check still sees 0 then, and
  // the test fails through the failure already recorded.
  ASSERT_EQ(CatchHostError([&] {
              CAgg array = FromScript("[1, 'a', true, undefined, null, new String('s')]", true);
              ASSERT_EQ(array.GetKind(), kAggArray);
              CAggArray& elements = array.AsArray();
              ASSERT_EQ(elements.size(), 6u);
              EXPECT_EQ(elements[0].GetKind(), kAggDouble);  // numbers always arrive as doubles
              EXPECT_EQ(elements[0].AsDouble(), 1.0);
              EXPECT_EQ(Text(elements[1]), "a");
              EXPECT_EQ(elements[2].GetKind(), kAggBool);
              EXPECT_EQ(elements[3].GetKind(), kAggEmpty);
              EXPECT_EQ(elements[4].GetKind(), kAggEmpty);
              // A String object is read as its text and not as a dictionary of its properties.
              EXPECT_EQ(Text(elements[5]), "s");

              // The doubled backslash lets the script engine, and not the C++ compiler, read the
              // escape. The name is thus n and U+00E9 in the script and comes back as 6E C3 A9.
              const char* tree = "{ name: 'n\\u00e9', inner: { x: 2 }, list: [{ y: 3 }] }";
              CAgg atoms = FromScript(tree, false);
              ASSERT_EQ(atoms.GetKind(), kAggAtomDict);
              EXPECT_EQ(Text(atoms.EntryByAtom(Atom("name"))), "n\xc3\xa9");
              EXPECT_EQ(atoms.EntryByAtom(Atom("inner")).GetKind(), kAggAtomDict);

              CAgg texts = FromScript(tree, true);
              // The choice of text keys also holds for an object nested directly in another one,
              // as `inner` shows.
              ASSERT_EQ(texts.GetKind(), kAggStringDict);
              EXPECT_EQ(texts.EntryByName("inner").GetKind(), kAggStringDict);
              CAgg& list = texts.EntryByName("list");
              ASSERT_EQ(list.GetKind(), kAggArray);
              // Array elements are read with atom keys whatever the caller asked.
              EXPECT_EQ(list.AsArray()[0].GetKind(), kAggAtomDict);
            }),
            0);
}

TEST_F(ScriptAggregateTest, AnArrayLongerThanAnyValueHoldsIsRefused) {
  EXPECT_NE(CatchHostError([&] {
              // Setting the length stores no elements, so the script itself needs little memory.
              // The error has to come from the length, before two thousand million elements are
              // made.
              FromScript("(() => { const a = []; a.length = 2000000000; return a; })()", true);
            }),
            0);
}

TEST_F(ScriptAggregateTest, CyclesEndButSharedObjectsConvertTwice) {
  ASSERT_EQ(CatchHostError([&] {
              CAgg value = FromScript(
                  "(() => { const o = { n: 1 }; o.self = o; const s = { k: 5 };"
                  " o.a = s; o.b = [s]; return o; })()",
                  true);
              // `self` leads back to an object whose conversion is still under way, so it ends as
              // an empty value and the recursion stops.
              EXPECT_EQ(value.EntryByName("self").GetKind(), kAggEmpty);
              EXPECT_EQ(value.EntryByName("n").AsDouble(), 1.0);
              // `s` is reached through `a` and again through `b`, but not from within itself, so
              // it is converted in full at both places.
              EXPECT_EQ(value.EntryByName("a").EntryByName("k").AsDouble(), 5.0);
              // This copy of `s` sits in an array and therefore has atom keys, while the copy
              // under `a` is read by name.
              CAgg& again = value.EntryByName("b").AsArray()[0];
              EXPECT_EQ(again.EntryByAtom(Atom("k")).AsDouble(), 5.0);
            }),
            0);
}

TEST_F(ScriptAggregateTest, ObjectsThatReadOrWriteAreStreams) {
  ASSERT_EQ(CatchHostError([&] {
              // One of the two functions is enough: the first object can only be read and the
              // second only be written.
              for (const char* text : {"{ read() { return ''; } }", "{ write() { return 0; } }"}) {
                CAgg value = FromScript(text, true);
                EXPECT_EQ(value.GetKind(), kAggStream) << text;
                EXPECT_NE(value.AsStream(), nullptr);
              }
              // A property that is no function does not make a stream.
              EXPECT_EQ(FromScript("{ read: 1 }", true).GetKind(), kAggStringDict);
            }),
            0);
}

TEST_F(ScriptAggregateTest, ValuesToScript) {
  ASSERT_EQ(CatchHostError([&] {
              CAgg number(std::int32_t{7});
              EXPECT_EQ(ToScript(number, "typeof v + ':' + v"), "number:7");
              // An atom reaches the script as its name and not as a number.
              CAgg atom(Atom("Square"));
              EXPECT_EQ(ToScript(atom, "typeof v + ':' + v"), "string:Square");
              CAgg empty;
              EXPECT_EQ(ToScript(empty, "String(v === undefined)"), "true");
              CAgg noDate(DateTimeRec{});  // month 0: the null object
              EXPECT_EQ(ToScript(noDate, "String(v === null)"), "true");
              ColorValue red{};
              // Four components are passed, but an RGB colour uses three. The script gets the name
              // of the space and then 1, 0, 0, without the fourth.
              SetColorValue(red, kColorRGB, Fixed::FromInt(1), Fixed{}, Fixed{}, Fixed{});
              CAgg color(red);
              EXPECT_EQ(ToScript(color, "JSON.stringify(v)"), "[\"RGB\",1,0,0]");

              CAgg tree;
              TextString::SetCText(tree.EntryByName("title").AsTextString(), "T", kTextPDF);
              // Writing element 1 of a new list makes element 0 as well and leaves it empty.
              // JSON.stringify writes such an array element as null, which gives [null,true].
              tree.EntryByName("list").ElementAt(1) = CAgg(true);
              CAgg keyed;
              keyed.EntryByAtom(Atom("count")) = CAgg(2.5);
              tree.EntryByName("inner") = keyed;
              // The keys were added as title, list, inner and come out as inner, list, title, so
              // the order is that of the keys and not that of insertion.
              EXPECT_EQ(ToScript(tree, "JSON.stringify(v)"),
                        "{\"inner\":{\"count\":2.5},\"list\":[null,true],\"title\":\"T\"}");
              EXPECT_EQ(ClassOf(tree), "Aggregate");
            }),
            0);
}

// Plain ASCII may pass straight through; anything else must still be decoded by its kind.
TEST_F(ScriptAggregateTest, TextsReachTheScriptAsTheCharactersTheyHold) {
  struct Case {
    const char* what;
    std::string bytes;
    TextKind kind;
    const char* codes;  // the script's character codes, in hex
  };
  // The UTF-16 case gives its length, 6, because its third byte is zero and would end a plain C
  // string after the mark. In PDF text the bytes 18, 80 and A0 stand for U+02D8, U+2022 and
  // U+20AC, so copying them as they are would give the wrong characters.
  const Case cases[] = {
      {"plain PDF text", "Reviewer 3", kTextPDF, "52 65 76 69 65 77 65 72 20 33"},
      {"tabs and line ends", "a\tb\r\nc", kTextPDF, "61 9 62 d a 63"},
      {"PDF text's own characters", "\x18\x80\xA0~", kTextPDF, "2d8 2022 20ac 7e"},
      {"UTF-16", std::string("\xFE\xFF\x00\x41\x20\xAC", 6), kTextUnicode, "41 20ac"},
      {"the host's script", "caf\xC3\xA9", kTextHostScript, "63 61 66 e9"},
      {"empty PDF text", "", kTextPDF, ""},
  };
  ASSERT_EQ(CatchHostError([&] {
              for (const Case& c : cases) {
                CAgg value;
                TextString::SetBytes(value.AsTextString(), c.bytes.data(), c.kind,
                                     static_cast<std::int32_t>(c.bytes.size()));
                // The probe turns each character into its hex code, so a wrong decoding shows as a
                // wrong number. "caf" and é give 63 61 66 e9, and an empty text gives an empty
                // string.
                EXPECT_EQ(ToScript(value,
                                   "Array.from(v, c => c.charCodeAt(0).toString(16))"
                                   ".join(' ')"),
                          c.codes)
                    << c.what;
              }
            }),
            0);
}

TEST_F(ScriptAggregateTest, ShadowsTravelAsScriptObjects) {
  ASSERT_EQ(CatchHostError([&] {
              const ZilDoc doc = gHost.zil->NewDoc(0);
              const ZilObj number = gHost.zil->NewInteger(doc, true, 42);
              {
                // The inner block ends the life of both native shadows before the document that
                // owns the number is closed.
                CAgg shadow(number);
                shadow.ConvertTo(kAggZilShadow);
                EXPECT_EQ(ClassOf(shadow), "ZilObjShadow");
                // ClassOf left the script object in `v`, so this reads the same shadow back. The
                // value 42 shows that it still leads to the number in the document.
                CAgg back = FromScript("v", true);
                ASSERT_EQ(back.GetKind(), kAggZilShadow);
                EXPECT_EQ(gHost.zil->IntegerValue(back.AsZilObjShadow()->GetObject()), 42);
                // Overwriting `v` takes away the global's hold on the script object, which would
                // otherwise still refer to the number after the document is closed.
                const CQS::Val none(engine());
                qs().PutProperty(qs().GlobalObject(engine()), CQS::Val(engine(), "v").handle(),
                                 none.handle());
              }
              gHost.zil->CloseDoc(doc);
            }),
            0);
}

TEST_F(ScriptAggregateTest, PropertiesSetAndClearedOnAnObject) {
  ASSERT_EQ(CatchHostError([&] {
              // The assignment gives the object as its value and also names it in the global
              // scope, so the later Eval calls look at the object that the native calls change.
              const CQS::Val target = Eval("globalThis.target = { old: 1 }");
              const QSHeldObject object = target.GetObject();
              CAgg entries;
              entries.EntryByName("a") = CAgg(std::int32_t{1});
              entries.EntryByName("b") = CAgg(true);
              // Setting adds to what is there: `old` keeps its value and comes first, as the
              // script lists properties in the order they were made.
              SetScriptObjectProperties(object.get(), entries);
              EXPECT_EQ(Eval("JSON.stringify(target)").GetStdString(),
                        "{\"old\":1,\"a\":1,\"b\":true}");
              // Clearing also removes `old`, which the script made itself, and not just the
              // properties set from the entries.
              ClearScriptObjectProperties(object.get());
              EXPECT_EQ(Eval("JSON.stringify(target)").GetStdString(), "{}");
            }),
            0);
}

}  // namespace
}  // namespace vidadi
