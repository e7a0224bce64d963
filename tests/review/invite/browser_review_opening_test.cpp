// A reviewer opens a browser-based review's copy at its web address, in
// the external window (a private copy fetched first) or in the window (a
// web server's document): the copy's own script records the review at the
// address, and the review's folder store comes with it. Publishing writes
// the reviewer's comments there; the copy opened again finds its record;
// an invitation waiting for the address runs once its document shows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/agg/agg.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/text/host_text.h"
#include "host/bars/menus/host_commands.h"
#include "host/desktop/window_mode.h"
#include "host/document/model/model_document.h"
#include "host/runtime/alerts/alert_ops.h"
#include "host/window/viewer_document.h"
#include "host/window/viewer_window.h"
#include "model/pd_annot_factory.h"
#include "review/collab/collab_mgr.h"
#include "review/invite/browser_review_opening.h"
#include "review/invite/invitation_script.h"
#include "review/invite/invite_on_open.h"
#include "review/workflow/doc_identifiers.h"
#include "review/workflow/workflow_info.h"
#include "review/workflow/workflow_mgr.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/apache_server.h"
#include "tests/support/own_user_folders.h"
#include "tests/support/viewer_driver.h"

namespace vidadi {
namespace {

namespace fs = std::filesystem;
using verdant::testing::PumpUntil;
using verdant::testing::ViewerDriver;

constexpr const char* kInitiator = "ann@example.org";

std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

/// The review script the initiator's program puts into the copy it
/// uploads: the folder store at `folder`, the initiator, two reviewers.
std::string ReviewScript(const fs::path& folder) {
  InvitationScriptValues values;
  values.checkExpression = "true";
  values.versionMessage = "This review needs a newer program.";
  values.storeName = ScriptStringLiteral("FSFDF");
  values.storeSettings = ScriptStringLiteral(FileURLOfPath(folder.string()));
  values.initiator = kInitiator;
  values.to = "bob@example.org;cat@example.org";
  return InvitationScript(values);
}

/// A copy of `source` at `target` whose "JavaScript" name tree holds the
/// browser review's script, as the review's start writes it.
void WriteReviewCopy(const std::string& source, const fs::path& target, const std::string& script) {
  const PDDoc doc = verdant::OpenDocument(source, {}, false);
  const ZilTable& zil = *gHost.zil.table;
  const ZilDoc low = gHost.pdModel->ZilDocOfDoc(doc);
  const ZilObj action = zil.NewDict(low, false, 2);
  zil.DictPut(action, pdf_names::gS.Get(), zil.NewName(low, false, pdf_names::gJavaScript.Get()));
  zil.DictPut(action, pdf_names::gJS.Get(),
              zil.NewString(low, false, script.data(), script.size()));
  const ZilObj leaf = zil.NewArray(low, false, 2);
  zil.ArrayPut(
      leaf, 0,
      zil.NewString(low, false, kBrowserReviewCopyScript, std::strlen(kBrowserReviewCopyScript)));
  zil.ArrayPut(leaf, 1, action);
  const ZilObj tree = zil.NewDict(low, false, 1);
  zil.DictPut(tree, pdf_names::gNames.Get(), leaf);
  const ZilObj names = zil.NewDict(low, false, 1);
  zil.DictPut(names, pdf_names::gJavaScript.Get(), tree);
  zil.DictPut(zil.DocRoot(low), pdf_names::gNames.Get(), names);
  verdant::SaveDocument(doc, target.string(), false);
  gHost.pdModel->CloseDoc(doc);
}

void AddNote(PDDoc doc, const char* name) {
  CAgg props;
  props.AsAtomDict();
  const auto atom = [](const char* text) { return gHost.core->InternAtom(text); };
  props.EntryByAtom(atom("type")) = CAgg(atom("Text"));
  props.EntryByAtom(atom("page")) = CAgg(0);
  props.EntryByAtom(atom("name")) = CAgg(CHostText(name, HostTextForm::kPDFText));
  props.EntryByAtom(atom("contents")) = CAgg(CHostText("Bob's note", HostTextForm::kPDFText));
  ASSERT_NE(AnnotFactory()->CreateAnnot(doc, props, AnnotChange::kRecordAndStamp), nullptr);
}

/// The review's folder: the text of every file in it.
std::string FolderText(const fs::path& folder) {
  std::string all;
  for (const auto& entry : fs::directory_iterator(folder)) all += FileBytes(entry.path());
  return all;
}

class BrowserReviewOpening : public ::testing::Test {
 protected:
  void SetUp() override {
    gHost.verdView->SetIdentityField(3, CHostText("bob@example.org", HostTextForm::kPDFText).get());
    comments_ = folders_.path() / "review comments";
    fs::create_directories(comments_);
    copy_ = folders_.path() / "plan-copy.pdf";
    WriteReviewCopy(samples_.WithPages(1), copy_, ReviewScript(comments_));
    // An upload's question, and any other, answered with its first button.
    verdant::SetAlertPresenter(
        [](verdant::AlertRequest& request) { return request.buttons.front().first; });
  }
  void TearDown() override {
    verdant::SetAlertPresenter(nullptr);
    verdant::SetWindowMode(verdant::WindowMode::kStandalone);
  }

  /// The external window's private copy of the document at `url`, as the
  /// window fetches it: a file of its own that stands for the address.
  verdant::ViewerWindow& OpenPrivateCopy(const std::string& url, const std::string& folder) {
    const fs::path path = folders_.path() / "online" / folder / "plan.pdf";
    fs::create_directories(path.parent_path());
    fs::copy_file(copy_, path);
    verdant::NoteOnlineCopy(path.string(), url);
    return viewer_.Open(path.string());
  }

  const verdant::testing::OwnUserFolders folders_;
  ViewerDriver viewer_;
  verdant::testing::SamplePdfs samples_;
  fs::path comments_;
  fs::path copy_;
};

TEST_F(BrowserReviewOpening, TheExternalWindowsCopyRecordsTheReviewAtItsAddress) {
  const std::string url = "http://127.0.0.1:21201/plan%20b/plan.pdf";
  verdant::SetWindowMode(verdant::WindowMode::kExternalWindow);
  const PDDoc doc = OpenPrivateCopy(url, "first").document()->doc();
  CWorkflowMgr& registry = CWorkflowMgr::GetInstance();
  CVXCollabMgr& collab = *CVXCollabMgr::Get();
  ASSERT_TRUE(PumpUntil([&] { return registry.FindWorkflowInfo(doc, false) != nullptr; }, 20))
      << "the copy recorded no review";
  CWorkflowInfo& record = *registry.FindWorkflowInfo(doc, false);
  EXPECT_EQ(record.GetWorkflowType(), WorkflowType::kBrowser);
  EXPECT_NE(record.GetDirection(), 0) << "a review the reader received";
  EXPECT_EQ(record.GetString("remoteURL").value_or(""), url);
  EXPECT_FALSE(record.Has("localPathName"));
  EXPECT_EQ(record.GetString("from").value_or(""), kInitiator);
  EXPECT_EQ(record.GetDocName(), "plan.pdf");
  const std::string key = record.key();
  ASSERT_TRUE(PumpUntil([&] { return collab.HasStoreForDoc(doc); }, 20)) << "no store bound";

  // Send Comments puts the reader's comment into the review's folder.
  AddNote(doc, "bob-note-1");
  ASSERT_EQ(verdant::RunNamedCommand("Vidadi:TextEditMenu:SendComments"),
            verdant::CommandOutcome::kRan);
  EXPECT_NE(FolderText(comments_).find("bob-note-1"), std::string::npos)
      << "the comment did not reach the folder";
  viewer_.AnswerMessageBox(QMessageBox::Discard);  // the note is in the folder already
  ASSERT_TRUE(gHost.verdView->CloseDocument(doc));

  // Fetched again into another private folder, the copy finds its record
  // (not a second one) and takes its store back, with the comment.
  const PDDoc again = OpenPrivateCopy(url, "second").document()->doc();
  ASSERT_TRUE(PumpUntil([&] { return collab.HasStoreForDoc(again); }, 20))
      << "the copy opened again took no store";
  const CWorkflowInfo* found = registry.FindWorkflowInfo(again, false);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->key(), key);
  EXPECT_EQ(found->GetString("remoteURL").value_or(""), url);
}

TEST_F(BrowserReviewOpening, AnInvitationWaitingForTheAddressRunsWhenItsCopyShows) {
  const std::string url = "http://127.0.0.1:21201/plan.pdf";
  // The invitation's own dialog, when one comes up, is closed.
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->reject();
  });
  closer.start(30);
  QueueInviteOnOpenEncoded(url);
  ASSERT_EQ(PendingInviteCount(), 1u);
  verdant::SetWindowMode(verdant::WindowMode::kExternalWindow);
  OpenPrivateCopy(url, "invited");
  // The private copy is matched by the address it stands for.
  EXPECT_TRUE(PumpUntil([] { return PendingInviteCount() == 0; }, 20))
      << "the invitation still waits";
  ReleasePendingInvites();
}

TEST_F(BrowserReviewOpening, AWebDocumentOpenedInTheWindowIsABrowserReviewAtItsAddress) {
  std::string why;
  const auto apache = verdant::testing::ApacheServer::Start("", why);
  if (!apache) VIDADI_PEER_MISSING(why);
  apache->WriteFile("reviews/plan.pdf", FileBytes(copy_));
  const std::string url = apache->Url("/reviews/plan.pdf");
  const PDDoc doc = viewer_.Open(url).document()->doc();
  CWorkflowMgr& registry = CWorkflowMgr::GetInstance();
  ASSERT_TRUE(PumpUntil([&] { return registry.FindWorkflowInfo(doc, false) != nullptr; }, 20))
      << "the web document recorded no review";
  const CWorkflowInfo& record = *registry.FindWorkflowInfo(doc, false);
  EXPECT_EQ(record.GetWorkflowType(), WorkflowType::kBrowser);
  EXPECT_EQ(record.GetString("remoteURL").value_or(""), url) << "never the working copy's path";
  EXPECT_TRUE(PumpUntil([&] { return CVXCollabMgr::Get()->HasStoreForDoc(doc); }, 20));

  // A plain file with the same script records nothing: only its address
  // makes a copy the review's.
  const PDDoc plain = viewer_.Open(copy_.string()).document()->doc();
  PumpUntil([] { return false; }, 2);
  EXPECT_EQ(registry.FindWorkflowInfo(plain, false), nullptr);
}

}  // namespace
}  // namespace vidadi
