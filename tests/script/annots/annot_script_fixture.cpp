/*
 * Runs script text in the application engine and hands the outcome back as plain text for tests to
 * compare. The engine is fetched after the base set-up and shut down before the base tear-down.
 * RunIn goes through Run and lends it an event by way of event_, which is null otherwise. Results
 * and failures share one string, so a test tells them apart by its beginning.
 */
#include "tests/script/annots/annot_script_fixture.h"

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/script/qs_val.h"
#include "host/script/script_engine.h"

namespace vidadi::script_tests {

void AnnotScriptTest::SetUp() {
  ModelTest::SetUp();
  engine_ = gHost.qshft->GetAppEngine();
}

void AnnotScriptTest::TearDown() {
  verdant::ShutDownAppEngine();
  ModelTest::TearDown();
}

std::string AnnotScriptTest::Run(const std::string& expression, PDDoc doc) {
  std::string answer = "no answer";
  const std::int32_t error = CatchHostError([&] {
    const QSHFTObject self = gHost.qshft->DocScriptObject(doc != nullptr ? doc : doc_);
    // The text lands inside String(...), so it must be a single expression; statements need a
    // function around them.
    const std::string source = "(function () { try { return String(" + expression +
                               "); } catch (e) { return 'error ' + e.number + ': ' + e.message; }"
                               " }).call(this)";
    const CQS::Val result(engine_);
    if (!gHost.qshft->RunScript(engine_, source.c_str(), "t.js", 1, event_, self,
                                result.handle())) {
      answer = "script failed";
      return;
    }
    answer = result.GetStdString();
  });
  // A host error replaces whatever answer the lambda had reached.
  if (error != 0) answer = "host error " + std::to_string(error);
  return answer;
}

std::string AnnotScriptTest::RunIn(const char* type, const char* name,
                                   const std::string& expression) {
  event_ = gHost.qshft->NewEvent(engine_);
  const auto cabinet = static_cast<SXCabinet>(gHost.qshft->GetPrivateData(event_, "Event"));
  gHost.sxExtra->CabinetPutAtom(cabinet, "asType", gHost.core->InternAtom(type));
  gHost.sxExtra->CabinetPutAtom(cabinet, "asName", gHost.core->InternAtom(name));
  std::string answer = Run(expression);
  // Cleared so that a later Run is outside any event again.
  event_ = nullptr;
  return answer;
}

}  // namespace vidadi::script_tests
