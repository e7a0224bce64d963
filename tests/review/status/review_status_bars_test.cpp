// The review status bars above a document's pages: which bar a document's
// review records give, and the bars the real window shows for them, with the
// review's toolbar inside the bar; plus the window's question before closing
// a document, which a plug-in may answer "keep it".
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QToolBar>

#include <string>
#include <vector>

#include "core/host/host_tables.h"
#include "host/window/viewer_document.h"
#include "host/window/viewer_window.h"
#include "review/status/review_status_bars.h"
#include "review/workflow/doc_data_store.h"
#include "review/workflow/workflow_info.h"
#include "review/workflow/workflow_mgr.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/own_user_folders.h"
#include "tests/support/viewer_driver.h"

namespace vidadi {
namespace {

using verdant::testing::ViewerDriver;

// Tests the choice of bar at two levels. The first test passes plain facts to
// IsReviewStatusBarActive, with no window involved. The window tests share a fixture that opens a
// one-page sample; one writes workflow records for it and reads the bars back through the host's
// table after the event loop has turned, the other registers a close query and tries to close the
// document.
TEST(ReviewStatusBars, TheDocumentsRecordsChooseTheBar) {
  const auto email = static_cast<std::int32_t>(WorkflowType::kEmail);
  const auto approval = static_cast<std::int32_t>(WorkflowType::kApproval);
  const auto browser = static_cast<std::int32_t>(WorkflowType::kBrowser);
  // Direction 1 marks a review that was received, 0 the initiator's own; the rows below differ in
  // this number and in the match bits.
  const ReviewRecordFacts received{email, 1, kMatchIDString | kMatchPermanent};
  struct Case {
    const char* what;
    DocReviewFacts facts;
    std::vector<ReviewStatusBar> shown;
  };
  // The two kinds of match count differently by field. A followed record needs kMatchPermanent to
  // give the "this copy" bar, and kMatchIDString alone gives none; for offlineScore it is the
  // other way round, and the document must also be in our own window.
  const std::vector<Case> cases{
      {"no document", {}, {}},
      {"no review", {.hasDoc = true, .inOwnWindow = true}, {}},
      {"an e-mail review received",
       {.hasDoc = true, .record = received},
       {ReviewStatusBar::kEmail}},
      {"the initiator's own copy",
       {.hasDoc = true, .record = ReviewRecordFacts{email, 0, kMatchIDString}},
       {}},
      {"a copy of a received document",
       {.hasDoc = true, .followed = ReviewRecordFacts{email, 1, kMatchPermanent}},
       {ReviewStatusBar::kEmailThisCopy}},
      {"a copy matched by name only",
       {.hasDoc = true, .followed = ReviewRecordFacts{email, 1, kMatchIDString}},
       {}},
      {"a browser review received",
       {.hasDoc = true, .record = ReviewRecordFacts{browser, 1, kMatchIDString | kMatchPermanent}},
       {ReviewStatusBar::kOnline}},
      {"the initiator's browser review",
       {.hasDoc = true, .record = ReviewRecordFacts{browser, 0, kMatchIDString}},
       {}},
      {"an approval received",
       {.hasDoc = true, .record = ReviewRecordFacts{approval, 1, kMatchIDString}},
       {ReviewStatusBar::kApproval}},
      {"an offline copy in our window",
       {.hasDoc = true, .inOwnWindow = true, .offlineScore = kMatchIDString},
       {ReviewStatusBar::kOffline}},
      {"an offline copy in another program's window",
       {.hasDoc = true, .inOwnWindow = false, .offlineScore = kMatchIDString},
       {}},
      {"an offline record of another document",
       {.hasDoc = true, .inOwnWindow = true, .offlineScore = kMatchPermanent},
       {}},
  };
  for (const Case& c : cases) {
    std::vector<ReviewStatusBar> shown;
    // Every bar is asked about, so a row fails for a bar too many as well as for a missing one.
    for (std::size_t bar = 0; bar < kReviewStatusBarCount; ++bar)
      if (IsReviewStatusBarActive(static_cast<ReviewStatusBar>(bar), c.facts))
        shown.push_back(static_cast<ReviewStatusBar>(bar));
    EXPECT_EQ(shown, c.shown) << c.what;
  }
}

class ReviewStatusWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    viewer.Open(samples.WithPages(1));
    doc = viewer.window().document()->doc();
  }
  // Runs before the members are destroyed, so the document is still open unless the test closed it
  // and set doc to null. The lookup comes first because a test may have removed its record or
  // added none.
  void TearDown() override {
    if (CWorkflowMgr::GetInstance().FindWorkflowInfo(doc, false) != nullptr)
      CWorkflowMgr::GetInstance().RemoveWorkflowForDoc(doc, false);
  }
  // The host's view table knows a document by the window's own object, the workflow manager by the
  // PDDoc in doc; the two handles are not interchangeable.
  VXDoc viewerDoc() const { return reinterpret_cast<VXDoc>(viewer.window().document()); }
  // Despite the name, direction 0 makes the initiator's record, which gives no bar.
  void Received(WorkflowType type, std::int32_t direction) {
    CWorkflowInfo& info = CWorkflowMgr::GetInstance().AddWorkflowForDoc(doc, false);
    info.SetWorkflowType(type);
    info.SetInt("direction", direction);
    info.SetString("from", "ann@example.org");
  }
  /// The bars the window shows once the refreshes asked for have run, as
  /// the host's table tells them.
  std::vector<std::string> Shown() {
    // Events posted while one turn runs may need another turn, so a single call could read the
    // bars too early.
    for (int turn = 0; turn < 3; ++turn) QApplication::processEvents();
    SXAtom names[8] = {};
    const std::int32_t count = gHost.verdViewUI->GetShownMessageBars(viewerDoc(), names, 8);
    std::vector<std::string> shown;
    // The second bound keeps the loop inside names even if the count returned is above 8.
    for (std::int32_t i = 0; i < count && i < 8; ++i)
      shown.emplace_back(gHost.core->AtomText(names[i]));
    return shown;
  }
  // The search starts at the messageBars container, which must exist, so a widget of the same name
  // elsewhere in the window is not found. A missing bar gives null.
  QWidget* Bar(const char* name) const {
    return viewer.window()
        .findChild<QWidget*>(QStringLiteral("messageBars"))
        ->findChild<QWidget*>(QString::fromUtf8(name));
  }

  // Review records of other test programs running meanwhile stay out.
  verdant::testing::OwnUserFolders folders;
  verdant::testing::SamplePdfs samples;
  // Members are built in order and destroyed in reverse, so the user folders are in place before
  // the viewer starts and outlive it.
  ViewerDriver viewer;
  PDDoc doc = nullptr;
};

TEST_F(ReviewStatusWindowTest, AReviewsBarComesAndGoesWithItsRecordAndHoldsItsToolbar) {
  EXPECT_EQ(Shown(), std::vector<std::string>{});
  // The container is there even with no bar to show; it is only hidden.
  EXPECT_FALSE(viewer.window().findChild<QWidget*>(QStringLiteral("messageBars"))->isVisible());

  Received(WorkflowType::kApproval, 1);
  ASSERT_EQ(Shown(), std::vector<std::string>{"ReviewingApprovalStatus"});
  QWidget* bar = Bar("ReviewingApprovalStatus");
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->isVisible());
  const auto* text = bar->findChild<QLabel*>(QStringLiteral("messageBarText"));
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(text->text().contains(QStringLiteral("for approval"))) << text->text().toStdString();
  // The approval's buttons stand in the bar, and no longer in a row of the window.
  const auto* buttons = bar->findChild<QToolBar*>(QStringLiteral("ApprovalTB"));
  ASSERT_NE(buttons, nullptr);
  EXPECT_TRUE(buttons->isVisible());
  // Searches the whole window, so a second ApprovalTB left outside the bar would fail here.
  for (QToolBar* row : viewer.window().findChildren<QToolBar*>(QStringLiteral("ApprovalTB")))
    EXPECT_TRUE(bar->isAncestorOf(row));
  EXPECT_NE(bar->findChild<QWidget*>(QStringLiteral("messageBarHowTo")), nullptr);

  // Another kind of review: the bar changes with the record.
  CWorkflowMgr::GetInstance().RemoveWorkflowForDoc(doc, false);
  EXPECT_EQ(Shown(), std::vector<std::string>{});
  Received(WorkflowType::kEmail, 1);
  EXPECT_EQ(Shown(), std::vector<std::string>{"ReviewingEmailStatus"});
  CWorkflowMgr::GetInstance().RemoveWorkflowForDoc(doc, false);
  Received(WorkflowType::kEmail, 0);  // the initiator's own document
  EXPECT_EQ(Shown(), std::vector<std::string>{});
}

TEST_F(ReviewStatusWindowTest, ADocumentStaysOpenWhileAQuestionBeforeClosingSaysSo) {
  struct Asked {
    int times = 0;
    bool answer = false;
    VXDoc doc = nullptr;
  } asked;
  // The lambda captures nothing, so it can serve as a plain callback; its state travels through
  // data.
  const VerdDocCloseQueryProc question = [](VXDoc closing, void* data) {
    auto* a = static_cast<Asked*>(data);
    ++a->times;
    a->doc = closing;
    return a->answer;
  };
  gHost.verdViewUI->AddDocCloseQuery(question, &asked);
  gHost.verdViewUI->AddDocCloseQuery(question, &asked);  // the same twice is one
  const VXDoc shown = viewerDoc();
  // The question answers false, which keeps the document open and makes CloseDocument return
  // false.
  EXPECT_FALSE(viewer.window().CloseDocument());
  EXPECT_EQ(asked.times, 1);
  EXPECT_EQ(asked.doc, shown);
  EXPECT_NE(viewer.window().document(), nullptr);
  asked.answer = true;
  // One removal is enough after the double registration. It also has to come before asked, a local
  // of this test, goes out of scope.
  gHost.verdViewUI->RemoveDocCloseQuery(question, &asked);
  EXPECT_TRUE(viewer.window().CloseDocument());
  EXPECT_EQ(asked.times, 1);  // taken out: not asked again
  // The handle is dead once the document has closed, and TearDown would otherwise look it up.
  doc = nullptr;
}

}  // namespace
}  // namespace vidadi
