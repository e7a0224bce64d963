// Starting a browser-based review in the real window: the Comments menu's
// item (its place, and when it is on), the keeper that opens the review's
// address once, and the wizard run against a real Apache WebDAV folder and
// a real SMTP peer: a refused upload says why and leaves no review; the
// copy on the server carries the review's script and its comment store;
// the initiator's record is a browser review of that address; the
// invitation gives the address. The upload goes on after the wizard: while
// a proxy in front of Apache holds it silent, the window zooms, repaints
// and takes a drawn comment, and the review starts when the server answers.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "commands/comments_menu.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "host/desktop/window_mode.h"
#include "host/mail/mail_settings.h"
#include "host/runtime/alerts/alert_ops.h"
#include "host/runtime/alerts/rich_alert_ops.h"
#include "host/runtime/core/table_registry.h"
#include "host/viewer/pages/page_canvas.h"
#include "host/window/viewer_app.h"
#include "host/window/viewer_document.h"
#include "host/window/viewer_window.h"
#include "model/filter/pd_annot_filter.h"
#include "model/pd_annot_factory.h"
#include "review/browser/address_keeper.h"
#include "review/browser/browser_review_launch.h"
#include "review/offline/review_scripts.h"
#include "review/workflow/doc_identifiers.h"
#include "review/workflow/workflow_info.h"
#include "review/workflow/workflow_mgr.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/apache_server.h"
#include "tests/support/fault_proxy.h"
#include "tests/support/mail_server.h"
#include "tests/support/own_user_folders.h"
#include "tests/support/peer_required.h"
#include "tests/support/viewer_driver.h"

namespace vidadi {
namespace {

namespace fs = std::filesystem;
using verdant::testing::ApacheServer;
using verdant::testing::FaultProxy;
using verdant::testing::MailServer;
using verdant::testing::PumpUntil;
using verdant::testing::ViewerDriver;

constexpr const char* kItem = "Vidadi:BrowserBasedReview";

QMenu* CommentsMenu(verdant::ViewerWindow& window) {
  for (QAction* action : window.menuBar()->actions())
    if (action->menu() != nullptr &&
        action->menu()->objectName() == QStringLiteral("Vidadi:TopLevelMenuComments"))
      return action->menu();
  return nullptr;
}

TEST(BrowserReviewItem, SitsAfterTheToolsAndIsOnWhereAReviewCanStart) {
  const verdant::testing::OwnUserFolders folders;
  ViewerDriver viewer;
  verdant::testing::SamplePdfs samples;
  EXPECT_FALSE(CanRunBrowserBasedReview(nullptr)) << "no document";
  verdant::ViewerWindow& window = viewer.Open(samples.WithPages(1));

  // After the commenting tools and their separator, before the summary.
  QMenu* comments = CommentsMenu(window);
  ASSERT_NE(comments, nullptr);
  const QList<QAction*> items = comments->actions();
  const auto at = [&](const char* name) {
    for (qsizetype i = 0; i < items.size(); ++i)
      if (items[i]->objectName() == QString::fromUtf8(name)) return i;
    return qsizetype{-1};
  };
  const qsizetype item = at(kItem);
  ASSERT_GE(item, 2);
  EXPECT_EQ(items[item]->text(), QStringLiteral("Browser-Based Review…"));
  EXPECT_TRUE(items[item - 1]->isSeparator());
  EXPECT_EQ(at("CommentsTools"), item - 2);
  EXPECT_EQ(at("Vidadi:SummarizeComments"), item + 1);

  struct Case {
    const char* what;
    std::function<void()> make;
    std::function<void()> undo;
    bool enabled;
  };
  std::optional<verdant::ServedEntry> mail;
  const Case cases[] = {
      {"a document of a file, in the application", [] {}, [] {}, true},
      {"the external window, whose document is on the web already",
       [] { verdant::SetWindowMode(verdant::WindowMode::kExternalWindow); },
       [] { verdant::SetWindowMode(verdant::WindowMode::kStandalone); }, false},
      {"no mail table to send the invitation", [&] { mail = verdant::WithdrawTable("SendMail"); },
       [&] { verdant::ServeEntry(std::move(*mail)); }, false},
  };
  for (const Case& c : cases) {
    c.make();
    EXPECT_EQ(CanRunBrowserBasedReview(nullptr), c.enabled) << c.what;
    c.undo();
  }
  EXPECT_TRUE(CanRunBrowserBasedReview(nullptr)) << "everything is back";
  EXPECT_TRUE(viewer.failures().empty());
}

TEST(BrowserReviewKeeper, OpensAnAddressQueuedTwiceOnce) {
  const verdant::testing::OwnUserFolders folders;
  ViewerDriver viewer;
  verdant::testing::SamplePdfs samples;
  const fs::path plan = folders.path() / "review plan.pdf";
  fs::copy_file(samples.WithPages(1), plan);
  // The external window opens what is queued in its own window.
  verdant::SetWindowMode(verdant::WindowMode::kExternalWindow);
  const std::string address = FileURLOfPath(plan.string());
  QueueURLToOpen(address);
  QueueURLToOpen(address);
  EXPECT_EQ(QueuedURLCount(), 1U);
  // At the next idle time it opens, once; nothing is left to open again.
  ASSERT_TRUE(PumpUntil([&] { return !viewer.app().windows().empty(); })) << "nothing opened";
  EXPECT_EQ(QueuedURLCount(), 0U);
  QApplication::processEvents();
  ASSERT_EQ(viewer.app().windows().size(), 1U);
  EXPECT_EQ(viewer.app().windows().front()->document()->savePath(), plan.string());
  verdant::SetWindowMode(verdant::WindowMode::kStandalone);
  EXPECT_TRUE(viewer.failures().empty());
}

/// Answers the wizard's pages as the initiator would: the upload folders in
/// turn (one per showing of the first page), the comment folder, the
/// reviewer, then Finish. Each page shown is counted by its first item.
/// Ann, the initiator, sends her mail through the server on loopback.
void SendAsAnnThrough(const MailServer& mailer) {
  verdant::MailSettings settings;
  settings.server = "127.0.0.1";
  settings.port = mailer.port();
  settings.security = verdant::MailSecurity::kNone;
  settings.sender = "ann@example.org";
  settings.timeoutSeconds = 5;
  verdant::WriteMailSettings(settings);
  gHost.verdView->SetIdentityField(3, CHostText("ann@example.org", HostTextForm::kPDFText).get());
}

class WizardAnswers {
 public:
  WizardAnswers(std::vector<std::string> uploadFolders, std::string commentFolder, std::string to)
      : uploads_(std::move(uploadFolders)),
        comments_(std::move(commentFolder)),
        to_(std::move(to)) {
    verdant::SetRichAlertPresenter(
        [this](verdant::RichAlertRequest& request) -> std::optional<int> {
          told_.push_back(request.message);
          return 0;
        });
    // The host's own alerts (a mail's failure) count as well.
    verdant::SetAlertPresenter([this](verdant::AlertRequest& request) {
      told_.push_back(request.message);
      return request.buttons.empty() ? 1 : request.buttons.front().first;
    });
    QObject::connect(&timer_, &QTimer::timeout, [this] { Answer(); });
    const char* delay = std::getenv("VIDADI_ANSWER_DELAY_MS");
    timer_.start(delay != nullptr ? std::atoi(delay) : 50);
  }
  ~WizardAnswers() {
    verdant::SetRichAlertPresenter(nullptr);
    verdant::SetAlertPresenter(nullptr);
  }
  const std::vector<std::string>& told() const { return told_; }
  int shown(const char* page) const { return shown_.contains(page) ? shown_.at(page) : 0; }
  /// What each showing of a page's first field held before it was typed in.
  const std::vector<std::string>& held(const char* code) const { return held_.at(code); }

 private:
  void Type(QDialog* dialog, const char* code, const std::string& text) {
    QWidget* item = ViewerDriver::Item(dialog, code);
    if (auto* line = qobject_cast<QLineEdit*>(item))
      held_[code].push_back(line->text().toStdString());
    if (auto* line = qobject_cast<QLineEdit*>(item)) line->setText(QString::fromStdString(text));
    if (auto* plain = qobject_cast<QPlainTextEdit*>(item))
      plain->setPlainText(QString::fromStdString(text));
    if (auto* rich = qobject_cast<QTextEdit*>(item))
      rich->setPlainText(QString::fromStdString(text));
  }

  void Answer() {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr || dialog->property("answered").toBool()) return;
    dialog->setProperty("answered", true);
    if (qobject_cast<QFileDialog*>(dialog) != nullptr) {
      ++shown_["chooser"];  // Return in a field must not press "Choose...":
      dialog->reject();     // the wizard ends here, and the test says so
      if (page_) page_->reject();
      return;
    }
    page_ = dialog;
    if (ViewerDriver::Item(dialog, "fold") != nullptr) {
      const int n = shown_["upload"]++;
      Type(dialog, "fold", uploads_.at(std::min<std::size_t>(n, uploads_.size() - 1)));
      // As a user would: Return in the field goes on. Sent apart, so that
      // this answer is over when whatever it starts shows.
      QTimer::singleShot(
          0, ViewerDriver::Item(dialog, "fold"),
          [field = ViewerDriver::Item(dialog, "fold")] { QTest::keyClick(field, Qt::Key_Return); });
      return;
    } else if (ViewerDriver::Item(dialog, "cfol") != nullptr) {
      ++shown_["comments"];
      Type(dialog, "cfol", comments_);
    } else if (ViewerDriver::Item(dialog, "toad") != nullptr) {
      ++shown_["reviewers"];
      Type(dialog, "toad", to_);
    } else {
      ++shown_["finish"];
    }
    ViewerDriver::ClickItem(dialog, "ok");
  }

  std::vector<std::string> uploads_;
  std::string comments_, to_;
  std::vector<std::string> told_;
  std::map<std::string, int> shown_;
  std::map<std::string, std::vector<std::string>> held_;
  QPointer<QDialog> page_;
  QTimer timer_;
};

TEST(BrowserReviewWizard, UploadsTheReviewRecordsItAndInvitesTheReviewers) {
  std::string why;
  auto apache = ApacheServer::Start(R"(
<Directory "@ROOT@/htdocs/reviews">
  Dav On
</Directory>
<Directory "@ROOT@/htdocs/locked">
  Dav On
  <Limit PUT>
    Require all denied
  </Limit>
</Directory>)",
                                    why);
  if (!apache) VIDADI_PEER_MISSING(why);
  auto mailer = MailServer::Start({}, why);
  if (!mailer) VIDADI_PEER_MISSING(why);
  for (const char* folder : {"reviews", "locked"}) {
    fs::create_directories(apache->root() / "htdocs" / folder);
    fs::permissions(apache->root() / "htdocs" / folder, fs::perms::all);
  }
  const verdant::testing::OwnUserFolders folders;
  ViewerDriver viewer;
  SendAsAnnThrough(*mailer);

  verdant::testing::SamplePdfs samples;
  const fs::path plan = folders.path() / "review plan.pdf";
  fs::copy_file(samples.WithPages(1), plan);
  const fs::path comments = folders.path() / "comments";
  fs::create_directories(comments);
  const PDDoc doc = viewer.Open(plan.string()).document()->doc();

  const std::string locked = apache->Url("/locked/");
  const std::string folder = apache->Url("/reviews/");
  const std::string address = folder + "review%20plan.pdf";
  {
    const WizardAnswers answers({locked, folder}, comments.string(), "bob@example.org");
    // The item's own procedure, as the menu runs it: the keeper is left
    // what it opens, not yet run, so that no external window starts here.
    RunBrowserBasedReview(nullptr);
    // The uploads go on after the wizard, the refused one showing it again.
    ASSERT_TRUE(PumpUntil([] { return !BrowserReviewLaunch::UnderWay(); }, 60));
    ASSERT_EQ(answers.shown("chooser"), 0) << "Return in the folder field chose a folder";
    // Nothing the user typed is lost: the folder page shows the refused
    // folder to mend, the reviewers page the reviewer.
    EXPECT_EQ(answers.held("fold").at(1), locked);
    EXPECT_EQ(answers.held("toad").at(1), "bob@example.org");
    EXPECT_EQ(answers.shown("upload"), 2) << "the refused upload went back to the folder";
    EXPECT_EQ(answers.shown("finish"), 2);
    // The server's refusal named the address and why.
    ASSERT_EQ(answers.told().size(), 1U);
    EXPECT_NE(answers.told()[0].find(locked + "review%20plan.pdf"), std::string::npos)
        << answers.told()[0];
    EXPECT_NE(answers.told()[0].find("403"), std::string::npos) << answers.told()[0];
  }
  EXPECT_EQ(QueuedURLCount(), 1U) << "the address waits to be opened";
  ForgetQueuedURLs();
  EXPECT_FALSE(fs::exists(apache->root() / "htdocs" / "locked" / "review plan.pdf"));
  EXPECT_EQ(CWorkflowMgr::GetInstance().FindWorkflowInfoByID(
                *DocIDStringOfURL(locked + "review%20plan.pdf")),
            nullptr)
      << "no review without its upload";

  // The copy on the server: the review's script, with its comment store.
  const fs::path uploaded = apache->root() / "htdocs" / "reviews" / "review plan.pdf";
  ASSERT_TRUE(fs::exists(uploaded));
  const PDDoc copy = gHost.forms->OpenDocFile(uploaded.string().c_str());
  const std::optional<std::string> script = DocScriptNamed(copy, "VidadiBrowserReview");
  gHost.pdModel->CloseDoc(copy);
  ASSERT_TRUE(script.has_value());
  EXPECT_NE(script->find("Collab.createVidadItore({ cName: \"FSFDF\", cSettings: \"" +
                         FileURLOfPath(comments.string()) + "/\" })"),
            std::string::npos)
      << *script;
  EXPECT_NE(script->find("Collab.registerReview(this, \"ann@example.org\""), std::string::npos);
  EXPECT_NE(script->find(address), std::string::npos) << "the copy names its review's address";
  EXPECT_FALSE(DocScriptNamed(doc, "VidadiBrowserReview"))
      << "the user's own document is as it was";

  // The initiator's record: a browser-based review of the address.
  CWorkflowInfo* info =
      CWorkflowMgr::GetInstance().FindWorkflowInfoByID(*DocIDStringOfURL(address));
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->GetWorkflowType(), WorkflowType::kBrowser);
  EXPECT_EQ(info->GetString("remoteURL").value_or(""), address);
  EXPECT_EQ(info->GetDirection(), 0) << "the user started it";
  EXPECT_EQ(info->GetString("to").value_or(""), "bob@example.org");
  EXPECT_NE(info->GetString("initJS").value_or("").find("FSFDF"), std::string::npos);

  // The invitation gives the address and the link that opens it.
  ASSERT_TRUE(mailer->WaitForMessages(1, 20000)) << "no invitation reached the peer";
  const auto mail = verdant::testing::ParseReceivedMail(mailer->Message(1));
  EXPECT_NE(mail.Header("To").find("bob@example.org"), std::string::npos);
  EXPECT_NE(mail.body.find(address), std::string::npos) << mail.body;
  EXPECT_NE(mail.body.find("verdant:Review?openURL="), std::string::npos) << mail.body;
  EXPECT_TRUE(viewer.failures().empty());
}

std::size_t CommentCount(PDDoc doc) {
  std::vector<CPDAnnot*> comments;
  AnnotFactory()->ListVidadi(doc, comments, 0, false, kFilterNew);
  return comments.size();
}

TEST(BrowserReviewWizard, TheWindowGoesOnWhileTheServerIsSilentAndTheReviewStartsWhenItAnswers) {
  constexpr double kSilentSeconds = 10;
  std::string why;
  auto apache = ApacheServer::StartDavFolder("reviews", why);
  if (!apache) VIDADI_PEER_MISSING(why);
  auto proxy = FaultProxy::Start(apache->port(), why);
  if (!proxy) VIDADI_PEER_MISSING(why);
  auto mailer = MailServer::Start({}, why);
  if (!mailer) VIDADI_PEER_MISSING(why);
  const verdant::testing::OwnUserFolders folders;
  ViewerDriver viewer;
  SendAsAnnThrough(*mailer);
  verdant::testing::SamplePdfs samples;
  const fs::path plan = folders.path() / "plan.pdf";
  fs::copy_file(samples.WithPages(1), plan);
  const fs::path comments = folders.path() / "comments";
  fs::create_directories(comments);
  verdant::ViewerWindow& window = viewer.Open(plan.string());
  const PDDoc doc = window.document()->doc();
  const std::string address = proxy->Url("/reviews/plan.pdf");
  const fs::path uploaded = apache->root() / "htdocs" / "reviews" / "plan.pdf";

  // The look at the address answers at once; the upload is held silent.
  proxy->Set(kSilentSeconds, 0, "PUT");
  const WizardAnswers answers({proxy->Url("/reviews/")}, comments.string(), "bob@example.org");
  RunBrowserBasedReview(nullptr);
  ASSERT_EQ(answers.shown("finish"), 1);
  ASSERT_TRUE(BrowserReviewLaunch::UnderWay());

  // The window is the user's meanwhile: a key zooms in and the pages are
  // drawn anew, a drag of the rectangle tool makes a comment.
  ASSERT_TRUE(viewer.WaitUntilDrawn());
  const double zoom = viewer.canvas().zoom();
  viewer.Keys(QKeySequence::ZoomIn);
  EXPECT_GT(viewer.canvas().zoom(), zoom);
  EXPECT_TRUE(viewer.WaitUntilDrawn());
  const std::size_t before = CommentCount(doc);
  QAction* square = window.findChild<QAction*>(QStringLiteral("Vidadi:Tool:Square"));
  ASSERT_NE(square, nullptr);
  square->trigger();
  const auto shown = [&](double x, double y) {
    double atX = 0, atY = 0;
    gHost.verdView->PagePointToDevice(viewer.canvas().pageView(), 0, x, y, &atX, &atY);
    return QPoint(static_cast<int>(std::lround(atX)), static_cast<int>(std::lround(atY)));
  };
  viewer.Drag(shown(100, 500), shown(200, 420));
  EXPECT_GT(CommentCount(doc), before) << "the drawn comment";
  // All of it before the server took the copy: no review yet.
  EXPECT_FALSE(fs::exists(uploaded)) << proxy->Requests();
  EXPECT_EQ(CWorkflowMgr::GetInstance().FindWorkflowInfoByID(*DocIDStringOfURL(address)), nullptr);
  EXPECT_EQ(QueuedURLCount(), 0U);

  // The server answers: the copy is there, the review recorded, the
  // reviewer invited and the address about to open.
  ASSERT_TRUE(PumpUntil([] { return !BrowserReviewLaunch::UnderWay(); },
                        static_cast<int>(kSilentSeconds) * 4))
      << proxy->Requests();
  EXPECT_TRUE(answers.told().empty()) << answers.told().front();
  ASSERT_TRUE(fs::exists(uploaded));
  const PDDoc copy = gHost.forms->OpenDocFile(uploaded.string().c_str());
  const std::optional<std::string> script = DocScriptNamed(copy, "VidadiBrowserReview");
  gHost.pdModel->CloseDoc(copy);
  ASSERT_TRUE(script.has_value());
  EXPECT_NE(script->find(address), std::string::npos) << "the copy names its review's address";
  const CWorkflowInfo* info =
      CWorkflowMgr::GetInstance().FindWorkflowInfoByID(*DocIDStringOfURL(address));
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->GetWorkflowType(), WorkflowType::kBrowser);
  EXPECT_EQ(info->GetString("remoteURL").value_or(""), address);
  ASSERT_TRUE(mailer->WaitForMessages(1, 20000)) << "no invitation reached the peer";
  EXPECT_NE(verdant::testing::ParseReceivedMail(mailer->Message(1)).body.find(address),
            std::string::npos);
  EXPECT_EQ(QueuedURLCount(), 1U) << "the address waits to be opened";
  ForgetQueuedURLs();
  proxy->Set(0, 0);
  EXPECT_TRUE(viewer.failures().empty());
}

TEST(BrowserReviewWizard, AnInvitationTheServerRefusesIsOneAlertThatSaysWhy) {
  std::string why;
  auto apache = ApacheServer::Start(R"(
<Directory "@ROOT@/htdocs/reviews">
  Dav On
</Directory>)",
                                    why);
  if (!apache) VIDADI_PEER_MISSING(why);
  auto mailer = MailServer::Start({.mode = verdant::testing::MailServerMode::kRefuse}, why);
  if (!mailer) VIDADI_PEER_MISSING(why);
  fs::create_directories(apache->root() / "htdocs" / "reviews");
  fs::permissions(apache->root() / "htdocs" / "reviews", fs::perms::all);
  const verdant::testing::OwnUserFolders folders;
  ViewerDriver viewer;
  SendAsAnnThrough(*mailer);
  verdant::testing::SamplePdfs samples;
  const fs::path plan = folders.path() / "plan.pdf";
  fs::copy_file(samples.WithPages(1), plan);
  const fs::path comments = folders.path() / "comments";
  fs::create_directories(comments);
  viewer.Open(plan.string());
  {
    const WizardAnswers answers({apache->Url("/reviews/")}, comments.string(), "bob@example.org");
    RunBrowserBasedReview(nullptr);
    EXPECT_EQ(answers.shown("finish"), 1);
    ASSERT_TRUE(PumpUntil([] { return !BrowserReviewLaunch::UnderWay(); }, 40));
    // The review started; the one alert says the mail did not go, and why.
    ASSERT_EQ(answers.told().size(), 1U) << answers.told().back();
    const std::string& told = answers.told()[0];
    EXPECT_NE(told.find(apache->Url("/reviews/plan.pdf")), std::string::npos) << told;
    EXPECT_NE(told.find("invitation was not sent"), std::string::npos) << told;
    EXPECT_NE(told.find("554"), std::string::npos) << told;
  }
  ForgetQueuedURLs();
  EXPECT_TRUE(viewer.failures().empty());
}

}  // namespace
}  // namespace vidadi
