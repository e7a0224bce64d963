// Documents on a WebDAV server, in the real window against a real Apache:
// opened by address from the file dialog, commented, saved back and opened
// again; saved under a new address; an upload the server refuses or never
// gets; a save over a copy someone changed on the server meanwhile; a
// server that stalls; an address that holds no PDF; a login the server
// asks for; working copies left by runs that ended; and a shared review of
// such a document, which keeps the address.
#include <gtest/gtest.h>

#include <qpdf/QPDF.hh>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <thread>

#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "host/console/console_dock.h"
#include "host/document/model/model_document.h"
#include "host/guard/event_guard.h"
#include "host/net/web_copies.h"
#include "host/net/web_exchange.h"
#include "host/opening/doc_open_ops.h"
#include "host/runtime/alerts/alert_ops.h"
#include "host/viewer/pages/page_canvas.h"
#include "host/window/viewer_app.h"
#include "host/window/viewer_document.h"
#include "host/window/viewer_window.h"
#include "review/collab/collab_mgr.h"
#include "review/workflow/workflow_info.h"
#include "review/workflow/workflow_mgr.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/apache_server.h"
#include "tests/support/fault_proxy.h"
#include "tests/support/fresh_temp_folder.h"
#include "tests/support/front_page.h"
#include "tests/support/own_user_folders.h"
#include "tests/support/viewer_driver.h"

namespace verdant {
namespace {

using testing::ApacheServer;
using testing::ViewerDriver;
namespace fs = std::filesystem;

// /dav takes every method; /readonly serves files but refuses to take any;
// /basic wants a login.
constexpr const char* kConfig = R"(
<Directory "@ROOT@/htdocs/dav">
  Dav On
  Require all granted
</Directory>
<Directory "@ROOT@/htdocs/readonly">
  Dav On
  <LimitExcept GET HEAD OPTIONS PROPFIND>
    Require all denied
  </LimitExcept>
</Directory>
<Directory "@ROOT@/htdocs/basic">
  Dav On
  AuthType Basic
  AuthName "documents"
  AuthBasicProvider file
  AuthUserFile "@ROOT@/basic.users"
  Require valid-user
</Directory>
)";

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// The contents of the sticky notes on page 0 of a file.
std::vector<std::string> NotesIn(const fs::path& path) {
  QPDF pdf;
  pdf.processFile(path.string().c_str());
  std::vector<std::string> notes;
  QPDFObjectHandle page = pdf.getAllPages().at(0);
  QPDFObjectHandle annots = page.getKey("/Annots");
  if (!annots.isArray()) return notes;
  for (QPDFObjectHandle annot : annots.aitems())
    if (annot.getKey("/Subtype").isNameAndEquals("/Text"))
      notes.push_back(annot.getKey("/Contents").getUTF8Value());
  return notes;
}

/// Hands the next message box that shows within `waitMs` to `answer`.
void AnswerNextBox(std::function<void(QMessageBox*)> answer, int waitMs = 60000) {
  auto* timer = new QTimer;
  auto started = std::make_shared<QElapsedTimer>();
  started->start();
  QObject::connect(timer, &QTimer::timeout, [timer, started, answer, waitMs] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr && started->elapsed() < waitMs) return;
    timer->stop();
    timer->deleteLater();
    if (box != nullptr) answer(box);
  });
  timer->start(20);
}

class WebDocuments : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folders_ = new testing::OwnUserFolders;
    // Working copies go to a cache folder of this process.
    cache_ = new fs::path(testing::MakeFreshTempFolder("web-cache-"));
    setenv("XDG_CACHE_HOME", cache_->c_str(), 1);
    server_ = ApacheServer::Start(kConfig, why_).release();
    if (server_ == nullptr) return;
    for (const char* folder : {"dav", "readonly", "basic"}) {
      const fs::path path = server_->root() / "htdocs" / folder;
      fs::create_directories(path);
      fs::permissions(path, fs::perms::all);
    }
    server_->WriteBasicUsers("ann", "pass word");
  }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
    std::error_code error;
    fs::remove_all(*cache_, error);
    delete cache_;
    // The synchronizer a review started ends with its folder.
    pid_t pid = -1;
    std::ifstream(fs::path(std::getenv("XDG_DATA_HOME")) / "verdant" / "Synchronizer" / "lock") >>
        pid;
    if (pid > 0) kill(pid, SIGTERM);
    delete folders_;
  }
  void SetUp() override {
    if (server_ == nullptr) VIDADI_PEER_MISSING(why_);
  }

  /// Puts a one-page sample on the server; answers its address.
  std::string Publish(const std::string& relative) {
    server_->WriteFile(relative, ReadAll(samples_.WithPages(1)));
    fs::permissions(server_->root() / "htdocs" / relative, fs::perms::all);
    return server_->Url("/" + relative);
  }
  fs::path OnServer(const std::string& relative) const {
    return server_->root() / "htdocs" / relative;
  }

  /// File ▸ Open with the address typed into the dialog's name box.
  ViewerWindow* OpenThroughDialog(const std::string& url) {
    const std::size_t before = ViewerWindow::All().size();
    const bool empty = viewer_.window().document() == nullptr;
    viewer_.AnswerFileDialog(url);
    viewer_.Command("Open");
    if (empty) return viewer_.window().document() != nullptr ? &viewer_.window() : nullptr;
    if (ViewerWindow::All().size() == before) return nullptr;
    ViewerWindow* window = ViewerWindow::All().back();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    return window;
  }

  /// Places a sticky note on page 0 of the front window and types into it.
  void AddNote(ViewerWindow& window, const QString& text) {
    QAction* button = window.findChild<QAction*>(QStringLiteral("Vidadi:Tool:Text"));
    ASSERT_NE(button, nullptr);
    button->trigger();
    const QPoint at = vidadi::testing::ShownOnPage(viewer_, 100, 500);
    viewer_.ClickSteps(at, {{at, false}});
    QTextEdit* edit = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
      for (QTextEdit* candidate : window.findChildren<QTextEdit*>(QStringLiteral("noteText")))
        if (candidate->isVisible()) edit = candidate;
      return edit != nullptr;
    }));
    QTest::keyClicks(edit, text);
    window.canvas()->setFocus();
  }

  static ApacheServer* server_;
  static std::string why_;
  static fs::path* cache_;
  static testing::OwnUserFolders* folders_;
  ViewerDriver viewer_;
  testing::SamplePdfs samples_;
};

ApacheServer* WebDocuments::server_ = nullptr;
std::string WebDocuments::why_;
fs::path* WebDocuments::cache_ = nullptr;
testing::OwnUserFolders* WebDocuments::folders_ = nullptr;

TEST_F(WebDocuments, OpenedByAddressCommentedSavedBackAndFoundAgain) {
  const std::string url = Publish("dav/plan.pdf");
  viewer_.Open(samples_.WithPages(1));
  viewer_.Command("Close");  // an empty window opens in itself
  ViewerWindow* window = OpenThroughDialog(url);
  ASSERT_NE(window, nullptr) << viewer_.failures().size();
  ASSERT_TRUE(window->document()->onWeb());
  EXPECT_EQ(window->document()->savePath(), url);
  EXPECT_EQ(window->document()->displayName(), QStringLiteral("plan.pdf"));

  // The document stands for its file on the web file system.
  const PDDoc doc = window->document()->doc();
  const SXFile file = vidadi::gHost.pdModel->FileOfDoc(doc);
  EXPECT_EQ(vidadi::gHost.support->FileSystemOfFile(file),
            vidadi::gHost.support->FileSystemByName(vidadi::gHost.core->InternAtom("CHTTP")));
  char* address = vidadi::gHost.support->URLOfFile(file);
  EXPECT_EQ(std::string(address), url);
  vidadi::gHost.support->Free(address);

  AddNote(*window, QStringLiteral("Move the door"));
  ASSERT_TRUE(window->Save()) << (viewer_.failures().empty()
                                      ? ""
                                      : viewer_.failures().back().toStdString());
  EXPECT_FALSE(window->document()->modified());
  EXPECT_EQ(NotesIn(OnServer("dav/plan.pdf")), std::vector<std::string>{"Move the door"});
  const std::string workingCopy = ModelDocumentOf(doc, "the test").path();
  EXPECT_TRUE(fs::exists(workingCopy));
  viewer_.Command("Close");
  // Closed with everything on the server, no working copy is left behind.
  EXPECT_FALSE(fs::exists(workingCopy));
  EXPECT_FALSE(fs::exists(fs::path(workingCopy).parent_path()));

  // Opened again from the server, the note is there.
  ASSERT_NE(OpenThroughDialog(url), nullptr);
  EXPECT_EQ(vidadi::testing::FrontPageAnnots("Text").size(), 1u);
}

TEST_F(WebDocuments, SaveAsTakesANewAddressWhichTheDocumentThenHas) {
  const std::string url = Publish("dav/draft.pdf");
  ViewerWindow& window = viewer_.Open(url);
  AddNote(window, QStringLiteral("Second thoughts"));
  const std::string target = server_->Url("/dav/final%20plan.pdf");
  viewer_.AnswerFileDialog(target);
  ASSERT_TRUE(window.SaveAs());
  EXPECT_EQ(NotesIn(OnServer("dav/final plan.pdf")), std::vector<std::string>{"Second thoughts"});
  EXPECT_TRUE(NotesIn(OnServer("dav/draft.pdf")).empty()) << "the first address keeps its file";
  EXPECT_EQ(window.document()->savePath(), target);
  EXPECT_EQ(window.document()->displayName(), QStringLiteral("final plan.pdf"));
  char* address =
      vidadi::gHost.support->URLOfFile(vidadi::gHost.pdModel->FileOfDoc(window.document()->doc()));
  EXPECT_EQ(std::string(address), target);
  vidadi::gHost.support->Free(address);

  // A copy saved to an address leaves the document where it is.
  const std::string copy = server_->Url("/dav/copy.pdf");
  const PDDocSaveParams params{sizeof(PDDocSaveParams), kPDSaveCopy, copy.c_str()};
  vidadi::gHost.pdModel->SaveDocWithParams(window.document()->doc(), &params);
  EXPECT_EQ(NotesIn(OnServer("dav/copy.pdf")), std::vector<std::string>{"Second thoughts"});
  address =
      vidadi::gHost.support->URLOfFile(vidadi::gHost.pdModel->FileOfDoc(window.document()->doc()));
  EXPECT_EQ(std::string(address), target);
  vidadi::gHost.support->Free(address);
}

TEST_F(WebDocuments, AScriptOpensAnAddressInAWindow) {
  const std::string url = Publish("dav/scripted.pdf");
  viewer_.Open(samples_.WithPages(1));
  const PDDoc doc = doc_open_ops::OpenDocAtPath(url.c_str());
  ASSERT_NE(doc, nullptr);
  const VXDoc shown = viewer_.app().DocOfPDDoc(doc);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(viewer_.app().PathOf(shown), url);
  EXPECT_EQ(doc_open_ops::OpenDocAtPath(url.c_str()), doc) << "an open one is not fetched again";
}

TEST_F(WebDocuments, AnUploadThatFailsSaysSoAndKeepsTheChanges) {
  // Refused by the server, a server that is gone, and one that answers
  // with errors: each time the document still needs saving and its working
  // copy holds the note; once the fault is over, Save sends it.
  std::string proxyWhy;
  const std::unique_ptr<testing::FaultProxy> proxy =
      testing::FaultProxy::Start(server_->port(), proxyWhy);
  ASSERT_NE(proxy, nullptr) << proxyWhy;
  enum class Fault { kRefused, kGone, kErrors };
  struct Case {
    const char* file;
    Fault fault;
  };
  for (const Case& fault :
       {Case{"readonly/report.pdf", Fault::kRefused}, Case{"dav/report.pdf", Fault::kGone},
        Case{"dav/answer.pdf", Fault::kErrors}}) {
    SCOPED_TRACE(fault.file);
    std::string url = Publish(fault.file);
    if (fault.fault == Fault::kErrors) url = proxy->Url(std::string("/") + fault.file);
    const std::string before = ReadAll(OnServer(fault.file));
    ViewerWindow& window = viewer_.Open(url);
    AddNote(window, QStringLiteral("Keep me"));
    std::vector<QString> reported;
    const FailureReporter previous =
        SetFailureReporter([&](QWidget*, const QString& what, const QString& why) {
          reported.push_back(what + ": " + why);
        });
    if (fault.fault == Fault::kGone) server_->Stop();
    if (fault.fault == Fault::kErrors) proxy->Set(0, 500);
    const bool saved = window.Save();
    SetFailureReporter(previous);
    EXPECT_FALSE(saved);
    ASSERT_EQ(reported.size(), 1u);
    const std::string said = reported.front().toStdString();
    EXPECT_NE(said.find(url + " did not take the upload"), std::string::npos) << said;
    EXPECT_EQ(ReadAll(OnServer(fault.file)), before) << "the server's file is as it was";
    EXPECT_TRUE(window.document()->modified()) << "the document still needs saving";
    EXPECT_TRUE(window.windowTitle().contains(QLatin1Char('*')));
    // The working copy the message names holds the note.
    const std::string keptIn = "The changes are kept in ";
    const std::size_t kept = said.find(keptIn);
    ASSERT_NE(kept, std::string::npos) << said;
    const std::size_t start = kept + keptIn.size();
    const std::string copy = said.substr(start, said.find("; saving again", start) - start);
    EXPECT_EQ(NotesIn(copy), std::vector<std::string>{"Keep me"});

    if (fault.fault == Fault::kRefused) continue;
    if (fault.fault == Fault::kGone) {
      ASSERT_TRUE(server_->Restart(why_)) << why_;
    }
    proxy->Set(0, 0);
    ASSERT_TRUE(window.Save());
    EXPECT_EQ(NotesIn(OnServer(fault.file)), std::vector<std::string>{"Keep me"});
    EXPECT_FALSE(window.document()->modified());
  }
}

TEST_F(WebDocuments, ASaveOverACopyChangedOnTheServerIsRefusedAndOffersSaveAs) {
  // Opened at once after the file was put there, the server names its copy
  // by a weak tag (no use for a condition): the copy is compared instead,
  // after a first save has gone through. Opened later, it names it by a
  // strong one, which the save is sent on the condition of.
  struct Case {
    const char* name;
    bool settled;
  };
  for (const Case& c : {Case{"fresh", false}, Case{"settled", true}}) {
    SCOPED_TRACE(c.name);
    const std::string file = std::string("dav/") + c.name + ".pdf";
    const std::string url = Publish(file);
    // Apache's tag is weak within the second of a write: only time makes it strong.
    if (c.settled) std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    ViewerWindow& window = viewer_.Open(url);
    AddNote(window, QStringLiteral("Mine"));
    if (!c.settled) {
      ASSERT_TRUE(window.Save()) << "a copy nobody changed is saved over";
      std::this_thread::sleep_for(std::chrono::milliseconds(1100));  // a strong tag
      ASSERT_TRUE(window.console()->Run(
          "this.addAnnot({type: 'Text', page: 0, rect: [20, 20, 40, 40], contents: 'Mine too'});",
          "note"));
    }
    // Someone else saves over the server's copy.
    const std::string theirs = ReadAll(samples_.WithPages(2));
    server_->WriteFile(file, theirs);

    std::string said;
    AnswerNextBox([&said](QMessageBox* box) {
      said = (box->windowTitle() + ": " + box->text()).toStdString();
      for (QAbstractButton* button : box->buttons())
        if (button->text().startsWith(QStringLiteral("Save As"))) return button->click();
      box->reject();
    });
    const std::string mine = server_->Url(std::string("/dav/") + c.name + "-mine.pdf");
    viewer_.AnswerFileDialog(mine);
    ASSERT_TRUE(window.Save()) << said;
    EXPECT_NE(said.find("Changed on the Server: " + url + " was changed on the server"),
              std::string::npos)
        << said;
    EXPECT_EQ(ReadAll(OnServer(file)), theirs) << "their copy was saved over";
    EXPECT_EQ(window.document()->savePath(), mine);
    EXPECT_FALSE(window.document()->modified());
    const std::vector<std::string> expected =
        c.settled ? std::vector<std::string>{"Mine"} : std::vector<std::string>{"Mine", "Mine too"};
    EXPECT_EQ(NotesIn(OnServer(std::string("dav/") + c.name + "-mine.pdf")), expected);
  }
}

TEST_F(WebDocuments, AStalledServerIsGivenUpOnInTheTimeAUserWaits) {
  // The proxy takes the request and says nothing: opening and saving end
  // after the silence a user waits through, each saying which address.
  std::string proxyWhy;
  const std::unique_ptr<testing::FaultProxy> proxy =
      testing::FaultProxy::Start(server_->port(), proxyWhy);
  ASSERT_NE(proxy, nullptr) << proxyWhy;
  constexpr auto kMost = std::chrono::seconds(45);
  const auto silent = std::chrono::milliseconds(kWebSilenceMs);

  Publish("dav/stalled.pdf");
  const std::string url = proxy->Url("/dav/stalled.pdf");
  viewer_.Open(samples_.WithPages(1));
  proxy->Set(300, 0);
  std::string alert;
  SetAlertPresenter([&alert](AlertRequest& request) {
    alert = request.message;
    return request.buttons.empty() ? 1 : request.buttons.front().first;
  });
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(OpenThroughDialog(url), nullptr);
  auto waited = std::chrono::steady_clock::now() - start;
  SetAlertPresenter(nullptr);
  EXPECT_LT(waited, kMost);
  EXPECT_GE(waited, silent - std::chrono::seconds(1));
  EXPECT_NE(alert.find(url + " did not answer in time"), std::string::npos) << "[" << alert << "]";

  proxy->Set(0, 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));  // a strong tag
  ViewerWindow& window = viewer_.Open(url);
  AddNote(window, QStringLiteral("Waited for"));
  std::vector<QString> reported;
  const FailureReporter previous =
      SetFailureReporter([&](QWidget*, const QString& what, const QString& why) {
        reported.push_back(what + ": " + why);
      });
  proxy->Set(300, 0);
  start = std::chrono::steady_clock::now();
  EXPECT_FALSE(window.Save());
  waited = std::chrono::steady_clock::now() - start;
  SetFailureReporter(previous);
  proxy->Set(0, 0);
  EXPECT_LT(waited, kMost);
  ASSERT_EQ(reported.size(), 1u);
  const std::string said = reported.front().toStdString();
  EXPECT_NE(said.find(url + " did not take the upload (" + url + " stopped answering"),
            std::string::npos)
      << said;
  EXPECT_TRUE(window.document()->modified()) << "the changes are still the document's";
}

TEST_F(WebDocuments, WorkingCopiesOfRunsThatEndedAreSweptAndNoOtherOnes) {
  // Left as a run that was killed leaves them: nothing holds the lock on
  // its folder. A running program's folder is locked, and a copy whose
  // upload failed is kept for the user.
  const fs::path cache = *cache_ / "verdant";
  const auto leave = [&](const fs::path& run, const std::string& copy, bool kept) {
    fs::create_directories(run / copy);
    std::ofstream(run / copy / "plan.pdf") << ReadAll(samples_.WithPages(1));
    if (kept) std::ofstream(run / copy / ".kept");
  };
  leave(cache / "web" / "run-ended1", "copy-a", false);
  leave(cache / "web" / "run-ended1", "copy-b", true);
  leave(cache / "web" / "run-ended2", "copy-c", false);
  leave(cache / "online" / "run-ended3", "Xy12ab", false);
  leave(cache / "web" / "run-running", "copy-d", false);
  const int held = ::open((cache / "web" / "run-running").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
  // This run's own copy, of a document still open.
  const std::string url = Publish("dav/open.pdf");
  ViewerWindow& window = viewer_.Open(url);
  const std::string own = ModelDocumentOf(window.document()->doc(), "the test").path();

  EXPECT_EQ(web_copies::SweepLeftCopies(), 3);
  EXPECT_FALSE(fs::exists(cache / "web" / "run-ended1" / "copy-a"));
  EXPECT_TRUE(fs::exists(cache / "web" / "run-ended1" / "copy-b" / "plan.pdf"));
  EXPECT_FALSE(fs::exists(cache / "web" / "run-ended2")) << "an emptied run folder stays";
  EXPECT_FALSE(fs::exists(cache / "online" / "run-ended3"));
  EXPECT_TRUE(fs::exists(cache / "web" / "run-running" / "copy-d" / "plan.pdf"));
  EXPECT_TRUE(fs::exists(own));
  ::close(held);
  // Closed, the document's copy goes with it.
  viewer_.Command("Close");
  EXPECT_FALSE(fs::exists(own));
}

TEST_F(WebDocuments, AnAddressWithoutAPdfOpensNothing) {
  server_->WriteFile("dav/page.html", "<html><body>Not a document</body></html>");
  viewer_.Open(samples_.WithPages(1));
  const std::size_t windows = ViewerWindow::All().size();
  const auto cached = [&] {  // the copies, not the folder of this run
    std::set<fs::path> entries;
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(*cache_ / "verdant" / "web", error))
      if (!entry.path().filename().string().starts_with("run-")) entries.insert(entry.path());
    return entries;
  };
  const std::set<fs::path> before = cached();
  std::vector<QString> reported;
  const FailureReporter previous =
      SetFailureReporter([&](QWidget*, const QString& what, const QString& why) {
        reported.push_back(what + ": " + why);
      });
  {
    testing::AcceptingAnswers ok;  // the file system's own notice of a missing file
    EXPECT_EQ(OpenThroughDialog(server_->Url("/dav/page.html")), nullptr);
    EXPECT_EQ(OpenThroughDialog(server_->Url("/dav/missing.pdf")), nullptr);
  }
  SetFailureReporter(previous);
  EXPECT_EQ(ViewerWindow::All().size(), windows);
  ASSERT_EQ(reported.size(), 1u) << "the missing file is told by the file system alone";
  EXPECT_NE(
      reported.front().toStdString().find(server_->Url("/dav/page.html") + " is no PDF document"),
      std::string::npos)
      << reported.front().toStdString();
  EXPECT_EQ(cached(), before) << "nothing is left in the cache";
}

/// Answers every login dialog that shows with the user's name and
/// password, counting them, while it is armed.
void AnswerLogins(std::shared_ptr<int> asked) {
  ViewerDriver::AnswerDialogWith("pwrd", [asked](QDialog* dialog) {
    ++*asked;
    qobject_cast<QLineEdit*>(ViewerDriver::Item(dialog, "name"))->setText(QStringLiteral("ann"));
    qobject_cast<QLineEdit*>(ViewerDriver::Item(dialog, "pwrd"))
        ->setText(QStringLiteral("pass word"));
    ViewerDriver::ClickItem(dialog, "okay");
    AnswerLogins(asked);
  });
}

TEST_F(WebDocuments, ALoginTheServerAsksForIsAskedOfTheUser) {
  const std::string url = Publish("basic/locked.pdf");
  const auto asked = std::make_shared<int>(0);
  AnswerLogins(asked);
  ViewerWindow& window = viewer_.Open(url);
  EXPECT_EQ(*asked, 1);
  AddNote(window, QStringLiteral("Behind the login"));
  ASSERT_TRUE(window.Save()) << (viewer_.failures().empty()
                                     ? ""
                                     : viewer_.failures().back().toStdString());
  EXPECT_EQ(NotesIn(OnServer("basic/locked.pdf")), std::vector<std::string>{"Behind the login"});
  EXPECT_LE(*asked, 2) << "the upload asks at most once more";
}

TEST_F(WebDocuments, ASharedReviewOfAWebDocumentKeepsItsAddress) {
  const std::string url = Publish("dav/shared.pdf");
  ViewerWindow& window = viewer_.Open(url);
  vidadi::CWorkflowMgr& registry = vidadi::CWorkflowMgr::GetInstance();
  vidadi::CWorkflowInfo& record = registry.AddWorkflowForDoc(window.document()->doc(), false);
  record.SetWorkflowType(vidadi::WorkflowType::kShared);
  EXPECT_EQ(record.GetString("remoteURL").value_or(""), url);
  EXPECT_FALSE(record.Has("localPathName"));
  EXPECT_EQ(record.GetDocName(), "shared.pdf");
  // Opening the review's document again opens its address in a window.
  viewer_.AnswerMessageBox(QMessageBox::Discard);
  ASSERT_TRUE(window.CloseDocument());
  const VXDoc reopened = record.OpenDoc(false);
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(viewer_.app().PathOf(reopened), url);
  registry.RemoveRecord(record);

  // A document on disk keeps its path.
  ViewerWindow& local = viewer_.Open(samples_.WithPages(1));
  vidadi::CWorkflowInfo& onDisk = registry.AddWorkflowForDoc(local.document()->doc(), false);
  onDisk.SetWorkflowType(vidadi::WorkflowType::kShared);
  EXPECT_FALSE(onDisk.Has("remoteURL"));
  EXPECT_TRUE(onDisk.GetString("localPathName").value_or("").starts_with("file://"));
  registry.RemoveRecord(onDisk);
}

TEST_F(WebDocuments, ASharedReviewStartedOnAWebDocumentIsRemote) {
  // Started from the console as a reviewer would, with its comments in a
  // folder on the same server.
  setenv("KORVO_IDLE_SECONDS", "60", 1);
  vidadi::gHost.verdView->SetIdentityField(
      1, vidadi::CHostText("Cy Dunn", vidadi::HostTextForm::kPDFText).get());
  vidadi::gHost.verdView->SetIdentityField(
      3, vidadi::CHostText("cy@example.org", vidadi::HostTextForm::kPDFText).get());
  const std::string url = Publish("dav/reviewed.pdf");
  fs::create_directories(OnServer("dav/comments"));
  fs::permissions(OnServer("dav/comments"), fs::perms::all);
  ViewerWindow& window = viewer_.Open(url);
  const PDDoc doc = window.document()->doc();
  ASSERT_TRUE(window.console()->Run("console.log(ANSendForSharedReview(this, '" +
                                        server_->Url("/dav/comments/") + "', 'R-web'));\n",
                                    "review"))
      << window.console()->output().toStdString();
  vidadi::CVXCollabMgr* collab = vidadi::CVXCollabMgr::Get();
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (collab->HasBoundStore(doc) == nullptr && std::chrono::steady_clock::now() < end) {
    QApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_NE(collab->HasBoundStore(doc), nullptr) << window.console()->output().toStdString();
  vidadi::CWorkflowInfo* record = vidadi::CWorkflowMgr::GetInstance().FindWorkflowInfo(doc, false);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->GetWorkflowType(), vidadi::WorkflowType::kShared);
  EXPECT_EQ(record->GetString("remoteURL").value_or(""), url);
  EXPECT_FALSE(record->Has("localPathName"));
}

}  // namespace
}  // namespace verdant
