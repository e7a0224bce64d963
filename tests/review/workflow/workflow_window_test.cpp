// Review records and the window: the responded date that an import of
// comments sets is undone and redone with the import; a review's document
// is found again, and located by the user when it moved; a review opens the
// toolbars it asks for.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QToolBar>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>

#include "core/host/host_tables.h"
#include "host/bars/toolbars/plugin_toolbar_view.h"
#include "host/document/model/model_document.h"
#include "host/runtime/alerts/alert_ops.h"
#include "host/window/viewer_document.h"
#include "host/window/viewer_window.h"
#include "review/workflow/workflow_mgr.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/viewer_driver.h"

namespace vidadi {
namespace {

namespace fs = std::filesystem;
using verdant::testing::ViewerDriver;

/// Answers the file dialogs that come with the paths, in order, and the
/// alerts with their button numbers, in order, keeping their texts.
class Answers {
 public:
  // Both queues are used up from the front, so the test lists its answers in the order the
  // questions will come.
  Answers(std::deque<std::string> files, std::deque<std::int32_t> buttons)
      : files_(std::move(files)), buttons_(std::move(buttons)) {
    // The presenter captures this object, which is why the destructor has to unset it: an alert
    // raised later would otherwise call into a dead object.
    verdant::SetAlertPresenter([this](verdant::AlertRequest& request) {
      // The message is kept before the queue is checked, so an alert nobody planned for still
      // shows up in alerts().
      alerts_.push_back(request.message);
      if (buttons_.empty()) return 2;  // cancel
      const std::int32_t button = buttons_.front();
      buttons_.pop_front();
      return button;
    });
    // A modal dialog blocks the test's own code until it closes. The timer still fires inside the
    // dialog's event loop, so the answer comes from there.
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start(20);
  }
  ~Answers() { verdant::SetAlertPresenter(nullptr); }
  const std::vector<std::string>& alerts() const { return alerts_; }
  // True once every planned answer was used. It doesn't reveal surplus alerts; the size of
  // alerts() does.
  bool done() const { return files_.empty() && buttons_.empty(); }

 private:
  void Poll() {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    // A dialog stays the active modal widget until its queued accept has run. Without the
    // comparison with last_, a further tick could spend the next path on the same dialog.
    if (dialog == nullptr || dialog == last_.data() || files_.empty()) return;
    // As a QPointer this turns null when the dialog is destroyed, so a later dialog at the same
    // address still counts as new.
    last_ = dialog;
    const QString name = QString::fromStdString(files_.front());
    files_.pop_front();
    // Queued, so the answer runs on a later turn of the event loop; with the dialog as context it
    // is dropped if the dialog is gone by then.
    QMetaObject::invokeMethod(
        dialog,
        [dialog, name] {
          if (auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
            edit->setText(name);
          } else {
            dialog->selectFile(name);
          }
          // QFileDialog::accept is protected, so it is invoked by name through the meta-object.
          QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
        },
        Qt::QueuedConnection);
  }

  std::deque<std::string> files_;
  std::deque<std::int32_t> buttons_;
  std::vector<std::string> alerts_;
  QPointer<QWidget> last_;
  QTimer timer_;
};

// Members are built before the constructor's body and destroyed after the destructor's, so the
// registry is dropped while the window and the sample folder still exist.
class WorkflowWindowTest : public ::testing::Test {
 protected:
  WorkflowWindowTest() {
    fs::create_directories(samples.folder() / "config");
    setenv("XDG_CONFIG_HOME", (samples.folder() / "config").c_str(), 1);
    // Drops a registry left by an earlier test, so that the next GetInstance creates one with the
    // new config folder set.
    CWorkflowMgr::DestroyInstance();
  }
  ~WorkflowWindowTest() override {
    CWorkflowMgr::DestroyInstance();
    unsetenv("XDG_CONFIG_HOME");
  }

  PDDoc Shown() { return viewer.window().document()->doc(); }
  static CWorkflowMgr& Registry() { return CWorkflowMgr::GetInstance(); }
  CWorkflowInfo& Register(PDDoc doc, const char* to) {
    CWorkflowInfo& record = Registry().AddWorkflowForDoc(doc, false);
    record.SetWorkflowType(WorkflowType::kEmail);
    record.SetString("to", to);
    return record;
  }

  verdant::testing::SamplePdfs samples;
  ViewerDriver viewer;
};

TEST_F(WorkflowWindowTest, UndoingAnImportPutsTheRespondedDateBack) {
  viewer.Open(samples.WithPages(2));
  Register(Shown(), "a@example.org");
  const PDDoc source = verdant::OpenDocument(samples.WithPages(2));
  gHost.pdModel->ImportVidadiFromDoc(Shown(), source, nullptr, nullptr, nullptr);
  gHost.pdModel->CloseDoc(source);
  // Looked up without creating, so a missing record fails here instead of being added silently.
  CWorkflowInfo* record = Registry().FindWorkflowInfo(Shown(), false);
  ASSERT_NE(record, nullptr);
  const std::optional<DateTimeRec> responded = record->GetDate("respondedDate");
  ASSERT_TRUE(responded.has_value());

  viewer.Command("Undo");
  EXPECT_FALSE(record->GetDate("respondedDate").has_value()) << "no date before the import";
  viewer.Command("Redo");
  ASSERT_TRUE(record->GetDate("respondedDate").has_value());
  EXPECT_EQ(record->GetDate("respondedDate")->second, responded->second);
  EXPECT_TRUE(viewer.failures().empty());
}

TEST_F(WorkflowWindowTest, AMovedDocumentIsLocatedUntilOneOfThisReviewOpens) {
  // The review's file moved away; another file belongs to a review of its own.
  const std::string original = samples.WithPages(1);
  const std::string other = samples.WithPages(1);
  const PDDoc first = verdant::OpenDocument(original);
  CWorkflowInfo* record = &Register(first, "a@example.org");
  record->AddProxy("older-permanent", "older-instance");
  const PDDoc second = verdant::OpenDocument(other);
  Register(second, "someone@example.org");
  // Closing both documents leaves the records in the registry; `record` stays usable and merely
  // has no open document.
  gHost.pdModel->CloseDoc(first);
  gHost.pdModel->CloseDoc(second);
  ASSERT_EQ(record->doc(), nullptr);
  const std::string moved = (samples.folder() / "moved.pdf").string();
  fs::rename(original, moved);

  viewer.Open(samples.WithPages(1));  // the window the user works in
  EXPECT_EQ(record->OpenDoc(false), nullptr) << "not asked: nothing opens";

  // Located: first a file of another review (refused, its window closed
  // again), then the moved file.
  Answers answers({other, moved}, {1, 1, 1});
  // The call returns only after the whole exchange: two paths and three alerts, each alert
  // answered with button 1.
  const VXDoc shown = record->OpenDoc(true);
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(answers.done());
  // Exactly three also rules out an extra alert that got the default answer.
  ASSERT_EQ(answers.alerts().size(), 3u);
  EXPECT_NE(answers.alerts()[0].find("\"sample1.pdf\" cannot be found"), std::string::npos)
      << answers.alerts()[0];
  EXPECT_NE(answers.alerts()[1].find("another review"), std::string::npos);

  const PDDoc doc = gHost.verdView->PDDocOfDoc(shown);
  EXPECT_EQ(Registry().FindWorkflowInfo(doc, false), record) << "the same record, moved";
  EXPECT_EQ(record->GetString("to").value_or(""), "a@example.org");
  EXPECT_EQ(record->LocalPath(), moved);
  EXPECT_EQ(record->GetDocName(), "moved.pdf");
  EXPECT_EQ(record->GetProxyIDs().first, "older-permanent") << "the proxy leads to it still";
  // Still the two records registered above: locating the file added none and removed none.
  EXPECT_EQ(Registry().RecordCount(), 2u);
  // The other review's window was closed again; found now, the record's
  // window comes to the front.
  EXPECT_EQ(record->OpenDoc(false), shown);
}

TEST_F(WorkflowWindowTest, AReviewShowsTheToolbarsItAsksFor) {
  viewer.Open(samples.WithPages(1));
  const VerdToolbar commenting = gHost.verdView->GetToolbarByName("Commenting");
  ASSERT_NE(commenting, nullptr);
  // Pending events are handled first so that a requested change has reached the widget. isHidden
  // tells the bar's own state, whatever the window's visibility; a missing bar counts as not
  // shown.
  const auto barShown = [&] {
    QApplication::processEvents();
    for (QToolBar* bar : viewer.window().pluginToolbars()->bars())
      if (bar->objectName() == QStringLiteral("Commenting")) return !bar->isHidden();
    return false;
  };
  // Starts hidden, and the two cases that must leave it so come before the one that shows it, so
  // no case inherits a visible bar.
  gHost.verdView->SetToolbarShown(commenting, false);
  ASSERT_FALSE(barShown());

  CWorkflowInfo& record = Register(Shown(), "a@example.org");
  const VXDoc doc = gHost.verdView->DocOfPDDoc(Shown());
  record.SetWorkflowType(WorkflowType::kApproval);
  CWorkflowInfo::ShowToolbars(doc, nullptr);
  EXPECT_FALSE(barShown()) << "an approval asks for none";
  record.SetWorkflowType(WorkflowType::kEmail);
  record.SetBool("autoShowCommentingToolbar", false);
  CWorkflowInfo::ShowToolbars(doc, nullptr);
  EXPECT_FALSE(barShown()) << "an e-mail review that asks for none";
  record.SetBool("autoShowCommentingToolbar", true);
  CWorkflowInfo::ShowToolbars(doc, nullptr);
  EXPECT_TRUE(barShown());
}

}  // namespace
}  // namespace vidadi
