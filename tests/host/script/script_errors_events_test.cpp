// Script errors, error reporters, events, time limits, init hooks, string
// tables and Doc objects through the QSHFT table.
#include <chrono>

#include "host/document/model/model_document.h"
#include "host/runtime/cabinet/cabinet_ops.h"
#include "host/runtime/core/atom_table.h"
#include "host/script/script_engine.h"
#include "host/script/script_registrations.h"
#include "pdmodel_table.h"
#include "tests/host/script/engine_fixture.h"

namespace verdant::testing {
namespace {

using ErrorTest = EngineTest;
using EventTest = EngineTest;

// RaiseError leaves by throwing, so there is no return. Its code and text are what the script
// exception is later made from.
bool RaisesHostError(QSHFTContext, QSHFTObject, QSHFTObject, QSHFTValue, void*) {
  RaiseError(kErrBadIndex, "page 9 of test.pdf: no such page");
}

// Sets the script error itself and then returns false; the false reports the failure, and the
// error already set is what the script catches, with 11 as its number.
bool ThrowsNumbered(QSHFTContext engine, QSHFTObject, QSHFTObject, QSHFTValue, void*) {
  QSHFTServed().table.ThrowScriptError(engine, "setProps", 11, "refused");
  return false;
}

// Fails without setting an error, so the engine has to make up a message from the method's name:
// "quiet: failed".
bool FailsQuietly(QSHFTContext, QSHFTObject, QSHFTObject, QSHFTValue, void*) { return false; }

// What a plug-in's own frames throw is no host error and no library error.
struct Thrown {};
bool ThrowsForeign(QSHFTContext, QSHFTObject, QSHFTObject, QSHFTValue, void*) { throw Thrown{}; }

// Methods of the global object can be called by their bare name in a script, as in raises().
void AddGlobalMethod(const QSHFTTable& qshft, QSHFTContext engine, const char* name,
                     QSHFTMethodProc proc) {
  qshft.AddMethod(qshft.GlobalObject(engine), name, proc, nullptr);
}

TEST_F(ErrorTest, CallbackFailuresBecomeScriptExceptions) {
  AddGlobalMethod(qshft, engine, "raises", &RaisesHostError);
  AddGlobalMethod(qshft, engine, "numbered", &ThrowsNumbered);
  AddGlobalMethod(qshft, engine, "quiet", &FailsQuietly);
  EXPECT_EQ(Run("try { raises() } catch (e) { e.message }"), "page 9 of test.pdf: no such page");
  EXPECT_EQ(Run("try { numbered() } catch (e) { e.number + ' ' + e.message }"),
            "11 setProps: refused");
  EXPECT_EQ(Run("try { quiet() } catch (e) { e.message }"), "quiet: failed");

  // The code of a host error travels with the exception to the host.
  const ScopedValue result{qshft, qshft.NewValue(engine)};
  // Nothing in the script catches the error this time, so the run fails and the exception stays
  // pending for the host to take.
  EXPECT_FALSE(qshft.RunScript(engine, "raises()", "r.js", 1, nullptr, nullptr, result));
  const ScopedValue thrown{qshft, qshft.NewValue(engine)};
  ASSERT_TRUE(qshft.TakePendingException(engine, thrown));
  // This object is a reference of its own, apart from the value it came from, and is released
  // separately below.
  const QSHFTObject error = qshft.ValueAsObject(thrown);
  // The pointer is the error code itself cast to pointer size, not the address of one, so it is
  // compared and never followed.
  EXPECT_EQ(qshft.GetPrivateData(error, "SXRaiseERRORCODE"), reinterpret_cast<void*>(kErrBadIndex));
  qshft.ReleaseObject(error);
  EXPECT_FALSE(qshft.TakePendingException(engine, thrown));  // taken once
}

TEST_F(ErrorTest, ForeignExceptionsPassThroughTheEngine) {
  AddGlobalMethod(qshft, engine, "foreign", &ThrowsForeign);
  const ScopedValue result{qshft, qshft.NewValue(engine)};
  // The script cannot catch it away: the host's caller gets it back.
  EXPECT_THROW(qshft.RunScript(engine, "try { foreign() } catch (e) {} 1", "f.js", 1, nullptr,
                               nullptr, result),
               Thrown);
  // The engine must still work after an exception has passed through it.
  EXPECT_EQ(Run("2"), "2");
}

struct Reports {
  int count = 0;
  std::string taken;
};
// Runs while the error is still pending. Taking the exception here removes it, so the code that
// ran the script finds none afterwards.
bool Capture(QSHFTContext engine, void* data) {
  const QSHFTTable& qshft = QSHFTServed().table;
  auto& reports = *static_cast<Reports*>(data);
  ++reports.count;
  const ScopedValue exception{qshft, qshft.NewValue(engine)};
  if (qshft.TakePendingException(engine, exception)) {
    char* text = qshft.ValueToStringCopy(exception);
    reports.taken = text;
    qshft.FreeEngineString(text);
  }
  return true;
}

TEST_F(ErrorTest, ReportersAreToldOfErrorsThatReachTheHost) {
  Reports reports;
  // The reporter is handed the address of a local, so it has to be removed before this test
  // returns. Removal passes the same function and data that were added.
  qshft.AddErrorReporter(engine, &Capture, &reports);
  EXPECT_EQ(Run("try { null.x } catch (e) { 'caught' }"), "caught");
  EXPECT_EQ(reports.count, 0);  // handled inside the script
  // The reporter has already taken the syntax error, so Run sees a failure with no exception to
  // show.
  EXPECT_EQ(Run("syntax error here"), "failed without an exception");
  EXPECT_EQ(reports.count, 1);
  EXPECT_NE(reports.taken.find("SyntaxError"), std::string::npos) << reports.taken;
  qshft.RemoveErrorReporter(engine, &Capture, &reports);
  // With the reporter gone the exception reaches Run again, and the count stays at 1.
  EXPECT_EQ(Run("throw 'plain'"), "threw: plain");
  EXPECT_EQ(reports.count, 1);
}

TEST_F(ErrorTest, EndlessLoopsStopAtTheTimeLimit) {
  qshft.SetExecutionTimeLimit(engine, 0.5);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Run("for (;;) {}"),
            "threw: Error: the script was stopped: it ran longer than 0.5 seconds");
  // Far above the half-second limit, so a slow machine passes but a loop that is not stopped in
  // time does not.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  // The stop does not spoil the engine: the next run finishes, and the numbers 0 to 999 add up to
  // 499500.
  EXPECT_EQ(Run("let n = 0; for (let i = 0; i < 1000; ++i) n += i; n"), "499500");
  EXPECT_THROW(qshft.SetExecutionTimeLimit(engine, -1), HostError);
}

QSHFTObject NewEventOf(const QSHFTTable& qshft, QSHFTContext engine, const char* type,
                       const char* name) {
  const QSHFTObject event = qshft.NewEvent(engine);
  const auto cabinet = static_cast<SXCabinet>(qshft.GetPrivateData(event, "Event"));
  cabinet_ops::PutAtom(cabinet, "asType", InternAtom(type));
  cabinet_ops::PutAtom(cabinet, "asName", InternAtom(name));
  return event;
}

// Tells whether the current event or one beneath it is Console/Exec or App/Init. The answer goes
// into result; the returned true only says that the call itself succeeded.
bool SeesKind(QSHFTContext engine, QSHFTObject, QSHFTObject, QSHFTValue result, void*) {
  const SXAtom kinds[] = {InternAtom("Console"), InternAtom("Exec"), InternAtom("App"),
                          InternAtom("Init"),    kNullAtom,          kNullAtom};
  QSHFTServed().table.SetValueBool(result, QSHFTServed().table.IsContextKind(engine, kinds, true));
  return true;
}

TEST_F(EventTest, ScriptsRunInTheirEvent) {
  AddGlobalMethod(qshft, engine, "trusted", &SeesKind);
  // Outside an event the script has no "event" and the probe says false, so the two join to
  // "undefinedfalse".
  EXPECT_EQ(Run("typeof event + trusted()"), "undefinedfalse");
  const QSHFTObject console = NewEventOf(qshft, engine, "Console", "Exec");
  // The event is current only for the length of the run; the check after it finds none left.
  EXPECT_EQ(Run("event.type + '/' + event.name + ' ' + trusted()", console), "Console/Exec true");
  EXPECT_EQ(qshft.CurrentEvent(engine), nullptr);

  const QSHFTObject outer = NewEventOf(qshft, engine, "Batch", "Exec");
  const QSHFTObject inner = NewEventOf(qshft, engine, "External", "Exec");
  qshft.PushEvent(outer);
  qshft.PushEvent(inner);
  EXPECT_EQ(qshft.CurrentEvent(engine), inner);
  const SXAtom batch[] = {InternAtom("Batch"), InternAtom("Exec"), kNullAtom, kNullAtom};
  // The third argument decides how far to look: with false only the current External event counts,
  // with true the Batch event beneath it is found.
  EXPECT_FALSE(qshft.IsContextKind(engine, batch, false));
  EXPECT_TRUE(qshft.IsContextKind(engine, batch, true));
  // Events come off in reverse order. The refused call leaves the stack as it was, since both pops
  // after it succeed.
  EXPECT_THROW(qshft.PopEvent(outer), HostError);  // not the current one
  qshft.PopEvent(inner);
  qshft.PopEvent(outer);
  EXPECT_EQ(qshft.CurrentEvent(engine), nullptr);
}

// Entering counts rather than setting a flag: after two entries and one leave the engine is still
// busy, and only the second leave frees it. One leave too many is an error.
TEST_F(EventTest, RequestsNestAndBalance) {
  EXPECT_FALSE(qshft.EngineBusy(engine));
  qshft.EnterEngine(engine);
  qshft.EnterEngine(engine);
  qshft.LeaveEngine(engine);
  EXPECT_TRUE(qshft.EngineBusy(engine));
  qshft.LeaveEngine(engine);
  EXPECT_FALSE(qshft.EngineBusy(engine));
  EXPECT_THROW(qshft.LeaveEngine(engine), HostError);
  // The application's engine is shared, so it cannot be released like one made by NewContext.
  EXPECT_THROW(qshft.ReleaseContext(qshft.GetAppEngine()), HostError);
  EXPECT_THROW(qshft.ReleaseContext(nullptr), HostError);
}

struct Seen {
  int engines = 0;
  int apps = 0;
  int docsMade = 0;
  int docsGone = 0;
  PDDoc lastGone = nullptr;
};
// The hooks are plain functions registered with null data, so this global is where they leave
// their counts.
Seen gSeen;

// Puts a property on the new engine's global object; the test then reads it from a script, which
// shows that the hook runs before the first script can.
bool EngineStarted(QSHFTContext engine, void*) {
  ++gSeen.engines;
  const QSHFTTable& qshft = QSHFTServed().table;
  const ScopedValue key{qshft, qshft.NewStringValue(engine, "startedBy")};
  const ScopedValue value{qshft, qshft.NewStringValue(engine, "hook")};
  qshft.PutProperty(qshft.GlobalObject(engine), key, value);
  return true;
}
void AppMade(QSHFTContext, QSHFTObject, void*) { ++gSeen.apps; }
void DocMade(QSHFTContext, QSHFTObject doc, void*) {
  ++gSeen.docsMade;
  // The Doc object already refers to its document when the init hook is called.
  EXPECT_NE(QSHFTServed().table.GetPrivateData(doc, "PDDoc"), nullptr);
}
void DocGone(QSHFTContext, QSHFTObject doc, void*) {
  ++gSeen.docsGone;
  gSeen.lastGone = static_cast<PDDoc>(QSHFTServed().table.GetPrivateData(doc, "PDDoc"));
}

TEST(ScriptHooks, RunWhenEnginesAndDocObjectsComeAndGo) {
  LiveHost();
  const StHostFrame frame;
  const QSHFTTable& qshft = QSHFTServed().table;
  qshft.AddEngineInitHook(&EngineStarted, nullptr, nullptr);
  qshft.AddObjectInitHook(&AppMade, "App", nullptr);
  qshft.AddObjectInitHook(&DocMade, "Doc", nullptr);
  qshft.AddObjectExitHook(&DocGone, "Doc", nullptr);
  // Cleared after the hooks are registered and before an engine is made, so the counts cover only
  // what this test causes.
  gSeen = {};
  // Making one engine calls the engine hook once and the hook for its App object once.
  const QSHFTContext engine = qshft.NewContext();
  EXPECT_EQ(gSeen.engines, 1);
  EXPECT_EQ(gSeen.apps, 1);
  const ScopedValue started{qshft, qshft.NewValue(engine)};
  ASSERT_TRUE(qshft.RunScript(engine, "startedBy", "s.js", 1, nullptr, nullptr, started));
  char* by = qshft.ValueToStringCopy(started);
  EXPECT_STREQ(by, "hook");
  qshft.FreeEngineString(by);
  qshft.ReleaseContext(engine);

  const PDModelTable& pdModel = PDModelServed().table;
  const PDDoc doc = pdModel.NewScratchDoc();
  // The first request makes the Doc object, in the application's engine; the second returns the
  // same one, so the init hook is called once.
  const QSHFTObject docObject = qshft.DocScriptObject(doc);
  EXPECT_EQ(qshft.DocScriptObject(doc), docObject);  // made once
  EXPECT_EQ(gSeen.docsMade, 1);
  const QSHFTContext app = qshft.GetEngine(docObject);
  EXPECT_EQ(app, qshft.GetAppEngine());
  const ScopedValue result{qshft, qshft.NewValue(app)};
  const QSHFTObject event = qshft.NewEvent(app);
  cabinet_ops::PutAtom(static_cast<SXCabinet>(qshft.GetPrivateData(event, "Event")), "asType",
                       InternAtom("Batch"));
  // A scratch document has no pages, and only the event's type was set, which gives "0 Batch".
  ASSERT_TRUE(qshft.RunScript(app, "this.pageCount + ' ' + event.type", "d.js", 1, event, docObject,
                              result));
  char* text = qshft.ValueToStringCopy(result);
  EXPECT_STREQ(text, "0 Batch");
  qshft.FreeEngineString(text);
  // This extra hold keeps the Doc object alive after the document closes, so the test can see what
  // a script that kept it would see. It is balanced by the ReleaseObject further down.
  qshft.HoldObject(docObject);
  pdModel.CloseDoc(doc);
  EXPECT_EQ(gSeen.docsGone, 1);
  EXPECT_EQ(gSeen.lastGone, doc);  // told while it still refers to the document
  EXPECT_EQ(qshft.GetPrivateData(docObject, "PDDoc"), nullptr);
  const ScopedValue after{qshft, qshft.NewValue(app)};
  // The kept object no longer leads to a document: reading pageCount raises a script error instead
  // of reaching for freed data.
  EXPECT_FALSE(qshft.RunScript(app, "this.pageCount", "d.js", 1, nullptr, docObject, after));
  qshft.TakePendingException(app, after);
  text = qshft.ValueToStringCopy(after);
  EXPECT_STREQ(text, "Error: pageCount: the document is closed");
  qshft.FreeEngineString(text);
  qshft.ReleaseObject(docObject);
  // A closed document gets no new Doc object.
  EXPECT_THROW(qshft.DocScriptObject(doc), HostError);
  // Ended here, not when the live host quits at exit after other statics.
  ShutDownAppEngine();
}

TEST_F(EventTest, StringTablesAnswerByKey) {
  // The plug-in registered its tables at init; scripts read them by key.
  EXPECT_EQ(Run("typeof VidadiString"), "object");
  // An unknown key would read as "undefined", so this shows that the table really holds the text.
  EXPECT_NE(Run("VidadiString.IDS_REAL_VERSION"), "undefined");
}

}  // namespace
}  // namespace verdant::testing
