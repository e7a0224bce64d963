// Two running copies of the program in step, as a user meets them: this
// process's window is one copy, a real program beside it the other. The
// external window works offline and the application opens the offline
// copy; a copy killed in the middle of a request leaves this one working;
// going back online hands the comments made offline to the external
// window, which takes them into the review document. Every comment is in
// the review document at the end.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <sstream>
#include <string>
#include <thread>

#include "core/agg/agg.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "host/bars/menus/host_commands.h"
#include "host/desktop/window_mode.h"
#include "host/document/model/model_document.h"
#include "host/window/viewer_app.h"
#include "host/window/viewer_document.h"
#include "host/window/viewer_window.h"
#include "model/pd_annot_factory.h"
#include "review/instances/message_status.h"
#include "review/instances/shared_collab_observer.h"
#include "review/offline/offline_records.h"
#include "review/workflow/workflow_info.h"
#include "review/workflow/workflow_mgr.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/apache_server.h"
#include "tests/support/fresh_temp_folder.h"
#include "tests/support/live_host.h"
#include "tests/support/peer_process.h"
#include "tests/support/viewer_driver.h"

namespace vidadi {
namespace {

namespace fs = std::filesystem;

SXAtom A(const char* name) { return gHost.core->InternAtom(name); }

void AddNote(PDDoc doc, const char* name) {
  CAgg props;
  props.AsAtomDict();
  props.EntryByAtom(A("type")) = CAgg(A("Text"));
  props.EntryByAtom(A("page")) = CAgg(0);
  props.EntryByAtom(A("author")) = CAgg(CHostText("Ann", HostTextForm::kPDFText));
  props.EntryByAtom(A("name")) = CAgg(CHostText(name, HostTextForm::kPDFText));
  ASSERT_NE(AnnotFactory()->CreateAnnot(doc, props, AnnotChange::kStampDate), nullptr);
}

std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

/// The files of every fetch in the cache's folder of online documents.
std::vector<fs::path> CachedFiles(const fs::path& cache) {
  std::vector<fs::path> files;
  std::error_code error;
  for (const auto& entry : fs::recursive_directory_iterator(cache / "verdant" / "online", error))
    if (entry.is_regular_file()) files.push_back(entry.path());
  return files;
}

/// Waits (at most 30 seconds) for a copy to end; its exit status, or -1.
int ExitStatusOf(pid_t pid) {
  for (int i = 0; i < 300; ++i) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  verdant::testing::StopPeerProcess(pid);
  return -1;
}

bool HasComment(const std::string& path, const char* name) {
  const PDDoc doc = verdant::OpenDocument(path, {});
  const bool has = gHost.pdModel->FindAnnotByName(doc, 0, name, std::strlen(name)) != nullptr;
  gHost.pdModel->CloseDoc(doc);
  return has;
}

/// Lets this copy's events and idle work run until `done` holds.
bool PumpUntil(const std::function<bool()>& done, int seconds = 20) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < until) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return done();
}

class TwoCopiesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = verdant::testing::ProcessTempFolder("vidadi-copies-");
    fs::create_directories(folder_ / "config");
    fs::create_directories(folder_ / "run");
    fs::permissions(folder_ / "run", fs::perms::owner_all);
    setenv("XDG_CONFIG_HOME", (folder_ / "config").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (folder_ / "run").c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }
  static void TearDownTestSuite() { fs::remove_all(folder_); }

  /// A real copy of the program beside this one.
  pid_t StartCopy(const std::vector<std::string>& args, const std::string& log) {
    std::vector<std::string> argv = {"verdant"};
    argv.insert(argv.end(), args.begin(), args.end());
    std::string why;
    const pid_t pid = verdant::testing::StartPeerProcess(
        (verdant::testing::BuildFolder() / "bin" / "verdant").string(), argv,
        (folder_ / log).string(), -1, -1, why);
    EXPECT_GT(pid, 0) << why;
    return pid;
  }
  static CVerdantInstanceComm& Link() { return CSharedCollabObserver::Get()->link(); }

  static fs::path folder_;
  verdant::testing::SamplePdfs samples_;
};

fs::path TwoCopiesTest::folder_;

TEST_F(TwoCopiesTest, GoingOfflineAndBackOnlineBetweenTwoCopiesKeepsEveryComment) {
  verdant::testing::ViewerDriver viewer;
  const std::string online = (folder_ / "plan.pdf").string();
  const std::string offline = (folder_ / "plan offline.pdf").string();
  fs::copy_file(samples_.WithPages(1), online);
  fs::copy_file(samples_.WithPages(1), folder_ / "other.pdf");
  fs::copy_file(samples_.WithPages(1), folder_ / "third.pdf");

  // This copy shows the review document in the external window.
  verdant::SetWindowMode(verdant::WindowMode::kExternalWindow);
  verdant::ViewerWindow& window = viewer.Open(online);
  const PDDoc doc = window.document()->doc();
  CWorkflowMgr::GetInstance().AddWorkflowForDoc(doc, false).SetWorkflowType(WorkflowType::kShared);
  AddNote(doc, "made-online");
  viewer.Command("Save");
  ASSERT_TRUE(CSharedCollabObserver::CreateInstance());

  // The application starts and joins the link.
  const pid_t application = StartCopy({(folder_ / "other.pdf").string()}, "application.log");
  ASSERT_TRUE(PumpUntil([] { return Link().state() == CVerdantInstanceComm::kConnected; }))
      << "the application did not connect";

  // Work Offline: the copy is saved and the application opens it; this
  // window closes.
  viewer.AnswerFileDialog(offline);
  ASSERT_EQ(verdant::RunNamedCommand("Vidadi:WorkOffline"), verdant::CommandOutcome::kRan);
  ASSERT_TRUE(fs::exists(offline));
  EXPECT_TRUE(PumpUntil([&] { return viewer.app().windows().empty(); }))
      << "the external window kept the document that went offline";
  EXPECT_TRUE(ReadHandOverList(kGoOfflineList).empty());
  EXPECT_TRUE(HasComment(offline, "made-online"));

  // The application stops answering, then dies while this copy waits for
  // an answer: the wait ends with the transport's error and this copy goes on.
  ASSERT_EQ(kill(application, SIGSTOP), 0);
  auto waiting = std::async(std::launch::async, [] {
    std::uint32_t reply = 0;
    return Link().SendWithReply(kWorkflowsChangedMessage, "X", 1, &reply);
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  kill(application, SIGKILL);
  verdant::testing::StopPeerProcess(application);
  const std::int32_t status = waiting.get();
  EXPECT_TRUE(status == kMessageBadReply || status == kMessageTransport ||
              status == kMessageNotConnected)
      << status;
  EXPECT_FALSE(Link().IsConnected());
  EXPECT_EQ(Link().SendSignal(kWorkflowsChangedMessage), kMessageNotConnected);

  // Now this copy is the application with the offline copy, and a new
  // external window shows another online document.
  verdant::SetWindowMode(verdant::WindowMode::kStandalone);
  const pid_t external =
      StartCopy({"--external-window", (folder_ / "third.pdf").string()}, "external.log");
  ASSERT_TRUE(PumpUntil([] { return Link().IsConnected(); }))
      << "the external window did not connect";
  verdant::ViewerWindow& local = viewer.Open(offline);
  AddNote(local.document()->doc(), "made-offline");
  viewer.Command("Save");
  ASSERT_EQ(verdant::RunNamedCommand("Vidadi:GoBackOnline"), verdant::CommandOutcome::kRan);
  // The external window opens the review document, takes the offline
  // comments in and saves it; this copy then closes the offline copy.
  EXPECT_TRUE(PumpUntil([&] { return viewer.app().windows().empty(); }, 30))
      << "the offline copy stayed open";
  EXPECT_TRUE(PumpUntil([&] { return HasComment(online, "made-offline"); }, 10));
  EXPECT_TRUE(HasComment(online, "made-online"));
  verdant::testing::StopPeerProcess(external);
}

TEST_F(TwoCopiesTest, TheExternalWindowShowsAWebServersDocumentThroughAPrivateCopy) {
  std::string why;
  const auto apache = verdant::testing::ApacheServer::Start(
      "Redirect \"/latest.pdf\" \"/reviews/review%20plan.pdf\"\n", why);
  if (!apache) VIDADI_PEER_MISSING(why);
  const std::string pdf = FileBytes(samples_.WithPages(1));
  apache->WriteFile("reviews/review plan.pdf", pdf);
  apache->WriteFile("reviews/notes.html", "<html><body>%PDF- is no header here</body></html>");
  const fs::path cache = folder_ / "cache";
  setenv("XDG_CACHE_HOME", cache.c_str(), 1);
  verdant::testing::ViewerDriver viewer;
  ASSERT_TRUE(CSharedCollabObserver::CreateInstance());

  // As a browser starts it: the address of the review document, which the
  // server sends on to where it is kept.
  const pid_t external =
      StartCopy({"--external-window", apache->Url("/latest.pdf")}, "external-web.log");
  EXPECT_TRUE(PumpUntil([] { return Link().IsConnected(); }))
      << "the external window did not come up: " << FileBytes(folder_ / "external-web.log");
  const std::vector<fs::path> fetched = CachedFiles(cache);
  ASSERT_EQ(fetched.size(), 1u);
  EXPECT_EQ(fetched.front().filename(), "review plan.pdf");
  EXPECT_EQ(FileBytes(fetched.front()), pdf);
  EXPECT_EQ(fs::status(fetched.front().parent_path().parent_path()).permissions() & fs::perms::all,
            fs::perms::owner_all)
      << "the fetched copies are the user's alone";
  verdant::testing::StopPeerProcess(external);
  fs::remove_all(cache);

  // What is no document to show ends the start with why, and leaves nothing.
  const struct {
    std::string path;
    const char* said;
  } refused[] = {
      {"/reviews/missing.pdf", "the server answered 404"},
      {"/reviews/notes.html", "it is no PDF document (the server sent text/html"},
  };
  for (const auto& one : refused) {
    const pid_t copy = StartCopy({"--external-window", apache->Url(one.path)}, "refused.log");
    EXPECT_EQ(ExitStatusOf(copy), 1) << one.path;
    const std::string log = FileBytes(folder_ / "refused.log");
    EXPECT_NE(log.find("cannot fetch " + apache->Url(one.path)), std::string::npos) << log;
    EXPECT_NE(log.find(one.said), std::string::npos) << log;
    EXPECT_TRUE(CachedFiles(cache).empty()) << one.path;
  }
  unsetenv("XDG_CACHE_HOME");
}

}  // namespace
}  // namespace vidadi
