#include "host/app/batch_run.h"

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "host/app/batch_alert.h"
#include "host/app/batch_dialogs.h"
#include "host/app/host_session.h"
#include "host/document/model/model_document.h"
#include "host/document/model/model_ops.h"
#include "host/document/security/doc_signatures.h"
#include "host/net/async_reads.h"
#include "host/records/batch_viewer_doc.h"
#include "host/runtime/core/event_loop.h"
#include "host/runtime/core/host_errors.h"
#include "host/runtime/core/reported_failures.h"
#include "host/script/awaited_callbacks.h"
#include "host/script/doc_objects.h"
#include "host/script/object_handles.h"
#include "host/script/qshft_ops.h"
#include "host/script/script_engine.h"
#include "host/script/script_errors.h"
#include "host/script/script_events.h"
#include "host/script/script_value.h"

namespace verdant {

namespace {

constexpr int kDone = 0;
constexpr int kFailed = 1;

int Fail(const std::string& why) {
  std::fprintf(stderr, "verdant: %s\n", why.c_str());
  return kFailed;
}

std::string ReadScript(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) RaiseError(kErrBadParameter, "cannot read the script " + path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

double TimeLimit() {
  const char* given = std::getenv("VERDANT_SCRIPT_TIME_LIMIT");
  if (given == nullptr || *given == '\0') return kBatchTimeLimit;
  char* end = nullptr;
  const double seconds = std::strtod(given, &end);
  return *end == '\0' && seconds > 0 ? seconds : kBatchTimeLimit;
}

/// Closes the documents of the run, also when it fails.
class StRunDocuments {
 public:
  explicit StRunDocuments(PDDoc input) : input_(input) {}
  ~StRunDocuments() {
    for (PDDoc doc : TakeScriptOpenedDocuments()) Close(doc, false);
    Close(input_, finished_);
  }
  StRunDocuments(const StRunDocuments&) = delete;
  StRunDocuments& operator=(const StRunDocuments&) = delete;

  /// The script ran through and the input is saved, or left unsaved as a
  /// run without -o leaves it: the run ends without tearing its objects down.
  void MarkFinished() { finished_ = true; }

 private:
  static void Close(PDDoc doc, bool atExit) {
    try {
      const StHostFrame frame;
      if (atExit) {
        CloseDocumentAtExit(doc);
      } else {
        pdmodel::CloseDoc(doc);
      }
    } catch (const HostError&) {
      // A script may have closed it already.
    }
  }
  PDDoc input_;
  bool finished_ = false;
};

/// The first line of the password file, without its line end.
std::string ReadPassword(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) RaiseError(kErrBadParameter, "cannot read the password file " + path);
  std::string line;
  std::getline(file, line);
  if (line.ends_with('\r')) line.pop_back();
  return line;
}

/// Saves unless that would break a signature and the alert is declined.
bool SaveTo(PDDoc doc, const BatchRequest& request) {
  const std::string question = SignatureSaveQuestion(doc, request.output);
  if (!question.empty() && !ConfirmInBatch(question, request.acceptAlerts)) return false;
  SaveDocument(doc, request.output);
  return true;
}

/// Something the script started still has to call back: a read in the
/// background, or a handler promised for idle time (a request that failed
/// before it was sent).
bool BackgroundWorkPending() { return AsyncReadsPending() || CallbacksAwaited(); }

/// Lets the requests that the script left reading in the background end,
/// so that their handlers run before the run does. No window drives the
/// host's idle work here.
void FinishBackgroundRequests(double limitSeconds) {
  // Without such work a batch run does no idle work, as before.
  if (!BackgroundWorkPending()) return;
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::duration<double>(limitSeconds);
  constexpr int kSettlingPasses = 10;  // completions post calls that post calls
  for (int settling = 0; settling < kSettlingPasses && Clock::now() < deadline;) {
    try {
      const StHostFrame frame;
      RunPendingWork(NowTicks() + 1);
    } catch (const HostError& error) {
      std::fprintf(stderr, "verdant: background work failed: %s\n", error.detail().c_str());
    }
    settling = BackgroundWorkPending() ? 0 : settling + 1;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

/// The script's failure as one line: file and line first where known.
std::string Failure(ScriptEngine& engine, const std::string& script) {
  const JSValueRef exception = engine.TakePending();
  if (exception == nullptr) return script + ": the script failed";
  const std::string text = DescribeException(engine, exception);
  return text.starts_with(script) ? text : script + ": " + text;
}

int RunScriptOver(const BatchRequest& request) {
  const std::string source = ReadScript(request.script);
  const std::string password =
      request.passwordFile.empty() ? std::string() : ReadPassword(request.passwordFile);
  const PDDoc doc = OpenDocument(request.input, password);
  StRunDocuments documents(doc);
  const StBatchViewerDoc shown(doc);  // the active document of every command
  if (DocumentWasRepaired(doc))
    std::fprintf(stderr, "verdant: %s\n", RepairedFileNotice(request.input).c_str());
  ScriptEngine& engine = AppEngine();
  engine.SetTimeLimit(TimeLimit());
  const JSObjectRef self = DocObjectFor(doc);
  const JSObjectRef event = engine.events().New("Batch", "Exec");
  const std::size_t failuresBefore = ReportedFailureCount();
  const bool ran = qshft_ops::RunScript(engine.handle(), source.c_str(), request.script.c_str(), 1,
                                        HandleOf(event), HandleOf(self), nullptr);
  if (!ran) return Fail(Failure(engine, request.script));
  FinishBackgroundRequests(TimeLimit());
  // A command that failed said why already; what the script made of the
  // document then is not what it meant to make.
  if (ReportedFailureCount() != failuresBefore) {
    if (!request.output.empty())
      Fail(request.output + " is not written: a command of the script failed");
    return kFailed;
  }
  if (!request.output.empty() && !SaveTo(doc, request)) return kFailed;
  documents.MarkFinished();
  return kDone;
}

}  // namespace

int RunBatch(const BatchRequest& request) {
  InstallBatchAlerts(request.acceptAlerts);
  // Dialogs that a script answers are built as in the window, unseen.
  std::unique_ptr<QApplication> widgets;
  if (!request.dialogsScript.empty()) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "verdant";
    static char* argv[] = {name, nullptr};
    widgets = std::make_unique<QApplication>(argc, argv);
  }
  HostSession session;
  if (!session.ok()) return Fail(session.failure());
  const StHostFrame frame;
  if (!request.dialogsScript.empty()) InstallBatchDialogAnswers(request.dialogsScript);
  return RunScriptOver(request);
}

}  // namespace verdant
