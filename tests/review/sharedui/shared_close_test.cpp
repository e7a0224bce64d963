// Closing a shared-review document with unpublished comments, in the real
// window: the review's question comes first; publishing saves the document
// before the comments leave, keeping them as drafts saves it too, and a
// save that fails keeps the document open with nothing published; a
// review closed without publishing publishes nothing.
#include <gtest/gtest.h>
#include <signal.h>

#include <QApplication>
#include <QMessageBox>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "core/agg/agg_containers.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "host/comments/context/rich_alert_dialog.h"
#include "host/console/console_dock.h"
#include "host/runtime/alerts/rich_alert_ops.h"
#include "host/window/viewer_document.h"
#include "host/window/viewer_window.h"
#include "model/pd_annot_factory.h"
#include "review/collab/collab_mgr.h"
#include "review/shared/shared_comment_store.h"
#include "review/workflow/workflow_info.h"
#include "review/workflow/workflow_mgr.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/own_user_folders.h"
#include "tests/support/viewer_driver.h"

namespace vidadi {
namespace {

namespace fs = std::filesystem;

SXAtom A(const char* name) { return gHost.core->InternAtom(name); }
CAgg Text(const char* text) { return CAgg(CHostText(text, HostTextForm::kPDFText)); }

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

/// Waits (pumping the window's events) until `done`.
template <typename F>
bool PumpUntil(F&& done, int seconds = 20) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < end) {
    QApplication::processEvents();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

class SharedReviewClose : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("KORVO_IDLE_SECONDS", "60", 1);
    // The reviewer's identity: a review's comments are signed and kept by it.
    gHost.verdView->SetIdentityField(1, CHostText("Cy Dunn", HostTextForm::kPDFText).get());
    gHost.verdView->SetIdentityField(3, CHostText("cy@example.org", HostTextForm::kPDFText).get());
    docs_ = folders_.path() / "docs";
    review_ = folders_.path() / "review";
    fs::create_directories(docs_);
    fs::create_directories(review_);
    fs::copy_file(samples_.WithPages(1), docs_ / "plan.pdf");
    verdant::SetRichAlertPresenter(
        [this](verdant::RichAlertRequest& request) -> std::optional<int> {
          questions_.push_back(request.message);
          return publish_ ? 0 : 1;  // "Publish" or "Don't Publish"
        });
  }
  void TearDown() override {
    verdant::InstallRichAlertDialog();
    pid_t pid = -1;
    std::ifstream(fs::path(std::getenv("XDG_DATA_HOME")) / "verdant" / "Synchronizer" / "lock") >>
        pid;
    if (pid > 0) kill(pid, SIGTERM);
  }

  /// Opens the document in the window, in the review, with a new comment
  /// of the user's that is not published yet.
  PDDoc OpenWithUnpublishedComment(const std::string& contents) {
    verdant::ViewerWindow& window = viewer_.Open((docs_ / "plan.pdf").string());
    const PDDoc doc = window.document()->doc();
    EXPECT_TRUE(window.console()->Run("console.log(ANSendForSharedReview(this, 'file://" +
                                          review_.string() + "/', 'R-close'));\n",
                                      "review"))
        << window.console()->output().toStdString();
    CVXCollabMgr* mgr = CVXCollabMgr::Get();
    EXPECT_TRUE(PumpUntil([&] { return mgr->HasBoundStore(doc) != nullptr; }))
        << "no store bound: " << window.console()->output().toStdString();
    if (mgr->HasBoundStore(doc) == nullptr) return nullptr;
    CAgg props;
    props.AsAtomDict();
    props.EntryByAtom(A("type")) = CAgg(A("Text"));
    props.EntryByAtom(A("page")) = CAgg(std::int32_t{0});
    props.EntryByAtom(A("contents")) = Text(contents.c_str());
    props.EntryByAtom(A("author")) = Text("Cy Dunn <cy@example.org>");
    EXPECT_NE(AnnotFactory()->CreateAnnot(doc, props, AnnotChange::kRecordAndStamp), nullptr);
    CAsyncVidadItore* store = mgr->HasBoundStore(doc);
    EXPECT_TRUE(store != nullptr && store->CountUnpublishedChanges() > 0);
    EXPECT_EQ(store->lastSyncFailure(), 200) << "the review's folder is not bound";
    EXPECT_FALSE(store->commentSource().empty());
    return doc;
  }

  std::string OwnFeed() { return Bytes(review_ / "cy.at.example.org.xml"); }
  /// What the review folder holds, and the synchronizer's log.
  std::string Listing() {
    std::string text = "in the folder:";
    for (const auto& entry : fs::directory_iterator(review_))
      text += " " + entry.path().filename().string();
    return text + "\nthe synchronizer's log:\n" +
           Bytes(fs::path(std::getenv("XDG_DATA_HOME")) / "verdant" / "Synchronizer" / "log");
  }

  verdant::testing::OwnUserFolders folders_;
  verdant::testing::SamplePdfs samples_;
  verdant::testing::ViewerDriver viewer_;
  fs::path docs_, review_;
  std::vector<std::string> questions_;
  bool publish_ = true;
};

TEST_F(SharedReviewClose, PublishingOrKeepingDraftsSavesFirstAndAFailedSaveKeepsTheDocumentOpen) {
  const fs::path plan = docs_ / "plan.pdf";
  // Publish, but the document cannot be saved (its folder went away): it
  // stays open, and nothing is published.
  const PDDoc doc = OpenWithUnpublishedComment("first note");
  ASSERT_NE(doc, nullptr);
  CWorkflowInfo* record = CWorkflowMgr::GetInstance().FindWorkflowInfo(doc, false);
  ASSERT_NE(record, nullptr);
  const std::string reviewID = record->GetIDString();
  const std::string unsaved = Bytes(plan), unpublished = OwnFeed();
  fs::rename(docs_, folders_.path() / "gone");
  viewer_.AnswerMessageBox(QMessageBox::Ok);  // the save's error
  EXPECT_FALSE(viewer_.window().CloseDocument());
  ASSERT_EQ(questions_.size(), 1u);
  EXPECT_NE(questions_[0].find("not published"), std::string::npos) << questions_[0];
  EXPECT_NE(viewer_.window().document(), nullptr);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_EQ(OwnFeed(), unpublished) << "published though the document was not saved";

  // With its folder back: saved, then published, then closed.
  fs::rename(folders_.path() / "gone", docs_);
  EXPECT_TRUE(viewer_.window().CloseDocument());
  EXPECT_EQ(questions_.size(), 2u);
  EXPECT_EQ(viewer_.window().document(), nullptr);
  EXPECT_NE(Bytes(plan), unsaved) << "the document was not saved";
  EXPECT_TRUE(PumpUntil([&] { return OwnFeed().find("first note") != std::string::npos; }))
      << "the comment was not published:\n"
      << OwnFeed() << Listing();

  // Kept as drafts (an answer the review's own question may give): saved
  // with the comment, counted as drafts in the record, not published.
  ASSERT_NE(OpenWithUnpublishedComment("second note"), nullptr);
  const std::string published = Bytes(plan);
  ASSERT_TRUE(viewer_.window().console()->Run(
      "this.CBSharedReviewCloseDialog = function () { return 2; };\n", "drafts"));
  EXPECT_TRUE(viewer_.window().CloseDocument());
  EXPECT_EQ(questions_.size(), 2u) << "the review's own question was asked";
  EXPECT_NE(Bytes(plan), published) << "the document was not saved";
  record = CWorkflowMgr::GetInstance().FindWorkflowInfoByID(reviewID);
  ASSERT_NE(record, nullptr);
  EXPECT_GE(record->GetInt("draftComments", 0), 1);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_EQ(OwnFeed().find("second note"), std::string::npos) << "drafts were published";

  // Don't Publish: the usual question about the unsaved document follows,
  // and nothing is published.
  ASSERT_NE(OpenWithUnpublishedComment("third note"), nullptr);
  publish_ = false;
  viewer_.AnswerMessageBox(QMessageBox::Discard);
  EXPECT_TRUE(viewer_.window().CloseDocument());
  EXPECT_EQ(questions_.size(), 3u);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_EQ(OwnFeed().find("third note"), std::string::npos) << "published though not asked to";
}

TEST_F(SharedReviewClose, AStoreKeepsItsRecordAcrossASaveWithoutAnAddressToSignWith) {
  // Without an e-mail address the store cannot reach the review's folder;
  // it still follows its record, which a save removes and makes anew.
  gHost.verdView->SetIdentityField(3, CHostText("", HostTextForm::kPDFText).get());
  verdant::ViewerWindow& window = viewer_.Open((docs_ / "plan.pdf").string());
  const PDDoc doc = window.document()->doc();
  ASSERT_TRUE(window.console()->Run(
      "ANSendForSharedReview(this, 'file://" + review_.string() + "/', 'R-unsigned');\n",
      "review"));
  CAsyncVidadItore* store = CVXCollabMgr::Get()->HasBoundStore(doc);
  ASSERT_NE(store, nullptr);
  ASSERT_NE(store->record(), nullptr);
  CAgg props;
  props.AsAtomDict();
  props.EntryByAtom(A("type")) = CAgg(A("Text"));
  props.EntryByAtom(A("page")) = CAgg(std::int32_t{0});
  ASSERT_NE(AnnotFactory()->CreateAnnot(doc, props, AnnotChange::kRecordAndStamp), nullptr);
  ASSERT_TRUE(gHost.verdView->SaveDocument(viewer_.window().documentHandle()));
  ASSERT_EQ(store->record(), CWorkflowMgr::GetInstance().FindWorkflowInfo(doc, false))
      << "the store holds a record the save removed";
  EXPECT_EQ(store->record()->GetIDString(), "R-unsigned");
  EXPECT_TRUE(viewer_.window().CloseDocument());
}

}  // namespace
}  // namespace vidadi
