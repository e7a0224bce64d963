// Script calls under internal events, dates both ways and marked values.
#include <string>

#include "core/script/qs_held_object.h"
#include "core/script/script_calls.h"
#include "script/marked_values.h"
#include "script/script_dates.h"
#include "tests/script/script_test_engine.h"

namespace vidadi {
namespace {

// Checks calls from the host into script methods, dates turned into script source or script values
// and back, and host-made strings and errors as a script sees them. Host values reach a script as
// globals, and Eval reads the outcome back. Calls run inside CatchHostError, where 0 means that no
// host error escaped; RaisesBadIndex raises one on purpose in the middle of a script method.
bool RaisesBadIndex(QSHFTContext, QSHFTObject, QSHFTObject, QSHFTValue, void*) {
  gHost.core->RaiseError(kErrBadIndex);
  return false;
}

class ScriptCallsTest : public ScriptTestEngine {};

TEST_F(ScriptCallsTest, CallsRunUnderAnInternalEvent) {
  const QSHeldObject tools = Eval(
                                 "globalThis.tools = { where() { return event.type + '/' + "
                                 "event.name; }, fail() { throw new Error('no'); },"
                                 " viaHost() { return this.coded(); } }")
                                 .GetObject();
  ASSERT_EQ(CatchHostError([&] {
              qs().AddMethod(tools.get(), "coded", &RaisesBadIndex, nullptr);
              const CQS::Val result(engine());
              EXPECT_TRUE(CallScriptMethod(tools.get(), "where", nullptr, result.handle()));
              EXPECT_EQ(result.GetStdString(), "Internal/Exec");
              // A script failure answers false, without a host error.
              EXPECT_FALSE(CallScriptMethod(tools.get(), "fail", nullptr, result.handle()));
              EXPECT_FALSE(CallScriptMethod(tools.get(), "missing", nullptr, result.handle()));
            }),
            0);
  // The engine turns a host error of a callback inside into a script
  // failure; either way the event and the request are over afterwards.
  const CQS::Val result(engine());
  EXPECT_EQ(CatchHostError([&] {
              EXPECT_FALSE(CallScriptMethod(tools.get(), "viaHost", nullptr, result.handle()));
            }),
            0);
  // Checked after a call that ended in an error, the path on which an early exit could leave the
  // event current or the engine busy.
  EXPECT_EQ(qs().CurrentEvent(engine()), nullptr);
  EXPECT_FALSE(qs().EngineBusy(engine()));
}

TEST(ScriptDateSource, NamesTheMonthAndTheZone) {
  verdant::testing::LiveHost();
  const struct {
    // The last number is the zone offset in half hours: 2 gives +0100, and -11 is 330 minutes
    // west, so -0530. An offset of 0 is written as GMT, while kUnknownUTCOffset leaves the zone
    // out.
    DateTimeRec date;
    const char* source;
  } cases[] = {
      {{2024, 3, 5, 13, 4, 5, 0, 0, 0}, "new Date(\"5 March 2024 13:04:05 GMT\")"},
      {{2023, 12, 31, 23, 59, 59, 0, 0, 2}, "new Date(\"31 December 2023 23:59:59 +0100\")"},
      {{2020, 1, 9, 0, 0, 0, 0, 0, -11}, "new Date(\"9 January 2020 00:00:00 -0530\")"},
      {{2021, 6, 1, 8, 30, 0, 0, 0, kUnknownUTCOffset}, "new Date(\"1 June 2021 08:30:00\")"},
  };
  for (const auto& c : cases) EXPECT_EQ(ScriptDateSource(c.date), c.source);
}

TEST_F(ScriptCallsTest, DatesRoundTrip) {
  ASSERT_EQ(CatchHostError([&] {
              const DateTimeRec utc{2024, 3, 5, 13, 4, 5, 250, 0, 0};
              const CQS::Val value(engine());
              DateToScriptValue(value.handle(), utc);
              SetGlobal("d", value);
              EXPECT_EQ(Eval("d.toISOString()").GetStdString(), "2024-03-05T13:04:05.250Z");
              DateTimeRec back{};
              // The offset counts half hours east of UTC, whereas getTimezoneOffset gives minutes
              // with the opposite sign: at UTC+1 it is -60, and 60 / 30 makes 2.
              ASSERT_TRUE(ScriptValueToDate(value.handle(), back));
              EXPECT_EQ(back.millisecond, 250);
              // Read back in the engine's local zone: the same instant.
              EXPECT_EQ(back.offset, Eval("-d.getTimezoneOffset() / 30 | 0").GetInt());
              // The record went in with day 0, yet 5 March 2024 is a Tuesday, so the weekday has
              // to come from the date itself.
              EXPECT_EQ(back.dayOfWeek, Eval("d.getDay()").GetInt());
              EXPECT_EQ(back.hour, Eval("d.getHours()").GetInt());

              const DateTimeRec untouched{1999, 1, 2, 3, 4, 5, 6, 0, 0};
              for (const char* other : {"5", "'2024-03-05'", "({ getFullYear() { return 1; } })"}) {
                // A fresh copy for each value, so that a field changed in one round shows up
                // there. The third value has a date's method without being a Date.
                DateTimeRec record = untouched;
                EXPECT_FALSE(ScriptValueToDate(Eval(other).handle(), record)) << other;
                EXPECT_EQ(record, untouched);
              }
            }),
            0);
}

TEST_F(ScriptCallsTest, MarkedStringsAndErrorValues) {
  ASSERT_EQ(
      CatchHostError([&] {
        const CQS::Val safe = CQS::Val::Adopt(MakeSafeStringValue(engine(), "Approved"));
        EXPECT_EQ(safe.GetStdString(), "Approved");
        // The zero byte right after the mark would end an ordinary C string, so the length has to
        // come from the two zero bytes: the written one and the literal's own terminator.
        const char marked[] = "\xFE\xFF\x00h\x00\xE9\x00";  // UTF-16 "hé", two zero bytes after
        const CQS::Val unicode = CQS::Val::Adopt(MakeSafeStringValue(engine(), marked));
        EXPECT_EQ(unicode.GetStdString(), "h\xC3\xA9");

        const CQS::Val error(engine());
        NewScriptErrorValue(engine(), "getAnnot", "it is gone", kErrBadParameter, error.handle());
        SetGlobal("e", error);
        EXPECT_EQ(Eval("e.errorCode").GetStdString(), std::to_string(kErrBadParameter));
        EXPECT_NE(Eval("String(e.message)").GetStdString().find("getAnnot"), std::string::npos);
        EXPECT_TRUE(Eval("e instanceof Error").GetBool());
      }),
      0);
}

}  // namespace
}  // namespace vidadi
