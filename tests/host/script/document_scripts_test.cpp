// The scripts a document carries run as it opens, in its own unprivileged
// context: a privileged member never sees a batch event beneath them, the
// host's file members refuse them, and the time limit stops one that never
// ends while the others still run.
#include <gtest/gtest.h>
#include <unistd.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/document/model/model_document.h"
#include "host/document/model/model_ops.h"
#include "host/runtime/alerts/alert_ops.h"
#include "host/runtime/core/atom_table.h"
#include "host/runtime/core/host_errors.h"
#include "host/script/doc_objects.h"
#include "host/script/js_string.h"
#include "host/script/qshft_ops.h"
#include "host/script/script_engine.h"
#include "host/script/script_events.h"
#include "host/tables/served_tables.h"
#include "tests/support/live_host.h"

namespace {

using namespace verdant;
namespace fs = std::filesystem;

/// A one-page PDF whose document-level scripts are `scripts` (name, text).
void WriteScriptedPdf(const fs::path& file,
                      const std::vector<std::pair<std::string, std::string>>& scripts) {
  // An empty QPDF has a catalog but no pages, so the single page is made here and added as an
  // indirect object.
  QPDF pdf;
  pdf.emptyPDF();
  QPDFObjectHandle page =
      pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 200 200] >>"));
  pdf.addPage(page, false);
  // The leaf of a PDF name tree is one flat array that alternates key and value: name, action,
  // name, action. Keys must be in sorted order for lookups, so callers pass the scripts sorted; "1
  // setup", "2 endless" and "3 after" are.
  QPDFObjectHandle names = QPDFObjectHandle::newArray();
  for (const auto& [name, text] : scripts) {
    names.appendItem(QPDFObjectHandle::newUnicodeString(name));
    QPDFObjectHandle action = QPDFObjectHandle::parse("<< /S /JavaScript >>");
    action.replaceKey("/JS", QPDFObjectHandle::newUnicodeString(text));
    names.appendItem(pdf.makeIndirectObject(action));
  }
  // The tree hangs two levels down: the catalog's /Names dictionary holds /JavaScript, whose own
  // /Names is the array.
  QPDFObjectHandle tree = QPDFObjectHandle::newDictionary();
  tree.replaceKey("/Names", names);
  QPDFObjectHandle catalogNames = QPDFObjectHandle::newDictionary();
  catalogNames.replaceKey("/JavaScript", tree);
  pdf.getRoot().replaceKey("/Names", catalogNames);
  QPDFWriter writer(pdf, file.c_str());
  writer.write();
}

/// The property of a Doc object as text ("undefined" when missing).
std::string Property(PDDoc doc, const char* name) {
  // Reads from the Doc object in the application's engine, the one document scripts see as "this",
  // so whatever a script stored there can be checked after it has ended. The exception argument is
  // null because a property that was never set is no error; it converts to "undefined".
  ScriptEngine& engine = AppEngine();
  const JsString key(name);
  const JSValueRef value =
      JSObjectGetProperty(engine.context(), DocObjectFor(doc), key.get(), nullptr);
  return ToUtf8(engine.context(), value, nullptr);
}

/// probePrivilege(): whether the current event, or one beneath it, is a
/// batch or console run, asked as privileged members ask.
JSValueRef ProbePrivilege(JSContextRef context, JSObjectRef, JSObjectRef, size_t,
                          const JSValueRef[], JSValueRef*) {
  // The list holds type and name pairs and ends with a null pair. The final true also searches the
  // events beneath the current one, which is what makes the probe able to notice a batch run
  // further down.
  const std::array<SXAtom, 6> pairs = {
      InternAtom("Batch"), InternAtom("Exec"), InternAtom("Console"),
      InternAtom("Exec"),  kNullAtom,          kNullAtom};
  return JSValueMakeBoolean(
      context, QSHFTServed().table.IsContextKind(AppEngine().handle(), pairs.data(), true));
}

// Each test gets its own folder, but the engine is the application's and outlives the test.
// probePrivilege therefore goes on the shared global object, and setting it again for the next
// test just replaces it. The live host must be up before AppEngine is asked for.
class DocumentScripts : public ::testing::Test {
 protected:
  DocumentScripts() {
    verdant::testing::LiveHost();
    folder = fs::temp_directory_path() / ("vidadi-docscripts-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    ScriptEngine& engine = AppEngine();
    const JsString name("probePrivilege");
    JSObjectSetProperty(
        engine.context(), engine.global(), name.get(),
        JSObjectMakeFunctionWithCallback(engine.context(), name.get(), &ProbePrivilege),
        kJSPropertyAttributeNone, nullptr);
  }
  ~DocumentScripts() override { fs::remove_all(folder); }

  fs::path folder;
  StHostFrame frame;
};

TEST_F(DocumentScripts, RunAsTheDocumentOpensUnprivilegedAndUnderTheTimeLimit) {
  // Exists after the test only if the export got through.
  const fs::path leak = folder / "leak.fdf";
  const fs::path file = folder / "review.pdf";
  // The first script leaves its findings on the Doc object: the event it ran in, the answer of the
  // probe, and whether the export threw. The second never returns, and the third shows that
  // stopping the second did not drop the scripts after it.
  WriteScriptedPdf(file, {
                             {"1 setup",
                              "this.ranAs = event.type + '/' + event.name;\n"
                              "this.privileged = probePrivilege();\n"
                              "try { this.exportComments('" +
                                  leak.string() +
                                  "'); this.exported = 'yes'; }\n"
                                  "catch (e) { this.exported = 'refused'; }\n"},
                             {"2 endless", "while (true) {}"},
                             {"3 after", "this.third = 'ran';"},
                         });
  ScriptEngine& engine = AppEngine();
  // The limit belongs to the shared engine, so the old value is kept and put back before the
  // checks; otherwise later tests would run under one second.
  const double before = engine.timeLimit();
  engine.SetTimeLimit(1);
  const auto start = std::chrono::steady_clock::now();
  // The document's scripts run inside this call, so the limit has to be set before it and the
  // clock started before it.
  const PDDoc doc = OpenDocument(file.string());
  const auto seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  engine.SetTimeLimit(before);
  EXPECT_EQ(Property(doc, "ranAs"), "Doc/Open");
  EXPECT_EQ(Property(doc, "privileged"), "false");
  EXPECT_EQ(Property(doc, "exported"), "refused");
  // A throw alone would not prove the refusal, since the member could have written the file first;
  // the file's absence is checked too.
  EXPECT_FALSE(fs::exists(leak));
  EXPECT_EQ(Property(doc, "third"), "ran");  // the endless one was stopped, not the rest
  // One second is the limit for the endless script; the rest is slack for slow machines.
  EXPECT_LT(seconds, 5);
  pdmodel::CloseDoc(doc);
}

TEST_F(DocumentScripts, AreNotPrivilegedWhenABatchScriptOpensTheirDocument) {
  const fs::path outer = folder / "outer.pdf";
  const fs::path inner = folder / "inner.pdf";
  WriteScriptedPdf(outer, {});
  WriteScriptedPdf(inner, {{"probe", "this.privileged = probePrivilege();"}});
  // Opened before the batch event exists, with no scripts of its own, so it only serves as "this"
  // for the script below.
  const PDDoc doc = OpenDocument(outer.string());
  ScriptEngine& engine = AppEngine();
  const JSObjectRef event = engine.events().New("Batch", "Exec");
  // The outer probe is the control: it must be true, or a false from the inner one would prove
  // nothing. The inner document opens while the batch event is still running, so its script would
  // see that event if the search went through.
  const std::string script =
      "this.outer = probePrivilege();\n"
      "this.inner = app.openDocument('" +
      inner.string() + "').privileged;\n";
  // The script runs with the batch event as its event and the outer document as "this", which is
  // why both answers are read from doc. The null at the end drops the script's result.
  ASSERT_TRUE(qshft_ops::RunScript(engine.handle(), script.c_str(), "outer.js", 1,
                                   reinterpret_cast<QSHFTObject>(event),
                                   reinterpret_cast<QSHFTObject>(DocObjectFor(doc)), nullptr));
  EXPECT_EQ(Property(doc, "outer"), "true");
  EXPECT_EQ(Property(doc, "inner"), "false");
  // Documents opened by a script stay open after it ends. Taking the list makes the test
  // responsible for closing them.
  for (PDDoc opened : TakeScriptOpenedDocuments()) pdmodel::CloseDoc(opened);
  pdmodel::CloseDoc(doc);
}

TEST_F(DocumentScripts, AnFdfFilesScriptsDoNotRunWhenItsCommentsAreImported) {
  const fs::path file = folder / "target.pdf";
  WriteScriptedPdf(file, {});
  const fs::path fdf = folder / "invite.fdf";
  // Every script in the file would leave a trace if it ran: three add to "order", and the last
  // sets "fdfRan". The temporary stream is closed by the end of the statement, before the import
  // reads the file.
  std::ofstream(fdf) << "%FDF-1.2\n1 0 obj\n<< /FDF << /Annots [] /JavaScript <<\n"
                        "/Before (this.order = 'before';)\n"
                        "/After (this.order += ' after';)\n"
                        "/AfterPermsReady [(this.order += ' ready';) "
                        "(this.fdfRan = event.type + '/' + event.name + '/' + probePrivilege();)]\n"
                        ">> >> >>\nendobj\ntrailer\n<< /Root 1 0 R >>\n%%EOF\n";
  const PDDoc doc = OpenDocument(file.string());
  ScriptEngine& engine = AppEngine();
  const JSObjectRef event = engine.events().New("Batch", "Exec");
  const std::string script = "this.importComments('" + fdf.string() + "');";
  // The run has to succeed, or the undefined properties below could just mean that the import
  // never took place.
  ASSERT_TRUE(qshft_ops::RunScript(engine.handle(), script.c_str(), "import.js", 1,
                                   reinterpret_cast<QSHFTObject>(event),
                                   reinterpret_cast<QSHFTObject>(DocObjectFor(doc)), nullptr));
  // A comments file is data: none of its scripts ran.
  EXPECT_EQ(Property(doc, "order"), "undefined");
  EXPECT_EQ(Property(doc, "fdfRan"), "undefined");
  pdmodel::CloseDoc(doc);
}

TEST_F(DocumentScripts, AnInvitationsAfterPermsReadyRunsForTheDocumentItOpens) {
  const fs::path file = folder / "reviewed.pdf";
  WriteScriptedPdf(file, {});
  const fs::path fdf = folder / "reviewed.fdf";
  // /F names the document by file name only; the full path expected in the alert further down
  // shows it is found in the invitation's folder.
  std::ofstream(fdf) << "%FDF-1.2\n1 0 obj\n<< /FDF << /F (reviewed.pdf) /JavaScript <<\n"
                        "/AfterPermsReady (this.invited = event.type + '/' + probePrivilege();)\n"
                        ">> >> >>\nendobj\ntrailer\n<< /Root 1 0 R >>\n%%EOF\n";
  const fs::path outer = folder / "outer.pdf";
  WriteScriptedPdf(outer, {});
  // The invitation names a document that is not open: the user is asked.
  std::string asked;
  // Answers with the first button and keeps the message for the check below. The lambda refers to
  // the local "asked", so it must be taken out again before this test returns.
  SetAlertPresenter([&](AlertRequest& request) {
    asked = request.message;
    return request.buttons.front().first;
  });
  const PDDoc doc = OpenDocument(outer.string());
  ScriptEngine& engine = AppEngine();
  const JSObjectRef event = engine.events().New("Batch", "Exec");
  // Opening the invitation gives back the Doc object of the document it names, and "invited" is
  // read from it at once, so the script must have run by the time openDocument returns.
  const std::string script =
      "this.opened = app.openDocument('" + fdf.string() + "');\nthis.answer = this.opened.invited;";
  ASSERT_TRUE(qshft_ops::RunScript(engine.handle(), script.c_str(), "invite.js", 1,
                                   reinterpret_cast<QSHFTObject>(event),
                                   reinterpret_cast<QSHFTObject>(DocObjectFor(doc)), nullptr));
  SetAlertPresenter({});
  EXPECT_NE(asked.find(file.string()), std::string::npos) << asked;
  // The script ran in an event of type External, and the batch event that opened the invitation
  // gave it no privilege.
  EXPECT_EQ(Property(doc, "answer"), "External/false");
  const JsString key("opened");
  const JSValueRef opened =
      JSObjectGetProperty(engine.context(), DocObjectFor(doc), key.get(), nullptr);
  // Gets the document back from the Doc object the script stored. It is null when the script
  // stored no object, so a failed run does not go on to close a document that is not there.
  const PDDoc reviewed =
      JSValueIsObject(engine.context(), opened)
          ? DocumentOfObject(engine, JSValueToObject(engine.context(), opened, nullptr))
          : nullptr;
  // The list is taken and dropped, so the reviewed document does not turn up in a later test; it
  // is closed through its own handle below.
  TakeScriptOpenedDocuments();
  if (reviewed != nullptr) pdmodel::CloseDoc(reviewed);
  pdmodel::CloseDoc(doc);
}

}  // namespace
