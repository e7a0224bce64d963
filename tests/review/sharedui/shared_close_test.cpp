// Closing a shared-review document with unpublished comments, in the real
// window: the review's question comes first; publishing saves the document
// before the comments leave, keeping them as drafts saves it too, and a
// save that fails keeps the document open with nothing published; a
// review closed without publishing publishes nothing. A publish that
// cannot be handed over says why in the document's bezel and keeps the
// comments for the next one. A reviewer's attachment file that arrives
// after its comment was deleted brings no comment back, and one that
// arrives for a comment in the document leaves its changed mark as it
// was. A check counts only what other reviewers changed, never the
// reviewer's own publish.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/agg/agg_containers.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "core/text/utf16_text.h"
#include "host/comments/context/rich_alert_dialog.h"
#include "host/console/console_dock.h"
#include "host/runtime/alerts/rich_alert_ops.h"
#include "host/window/viewer_document.h"
#include "host/window/viewer_window.h"
#include "model/pd_annot_factory.h"
#include "review/collab/collab_mgr.h"
#include "review/shared/shared_comment_store.h"
#include "review/sharedui/shared_doc.h"
#include "review/sharedui/shared_review_status.h"
#include "review/workflow/workflow_info.h"
#include "review/workflow/workflow_mgr.h"
#include "sync/feeds/feed_values.h"
#include "sync/wire/channel_message.h"
#include "sync/wire/command_text.h"
#include "sync/wire/sync_folder.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/own_user_folders.h"
#include "tests/support/viewer_driver.h"
#include "tests/synchronizer/synchronizer_process.h"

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

using verdant::testing::PumpUntil;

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
  PDDoc OpenWithUnpublishedComment(const std::string& contents, const char* name = nullptr) {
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
    if (name != nullptr) props.EntryByAtom(A("name")) = Text(name);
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
  // A script joins without asking (the user's own start asks first).
  ASSERT_TRUE(
      window.console()->Run("Collab.registerReview({doc: this, initiator: "
                            "'ann@example.org', id: 'R-unsigned', source: 'file://" +
                                review_.string() + "/', ui: false});\n",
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
  // Its publish fails, saying why.
  ASSERT_TRUE(window.console()->Run("console.log('synced=' + this.Collab.sync('', true, true));\n",
                                    "publish"))
      << window.console()->output().toStdString();
  EXPECT_NE(window.console()->output().toStdString().find("synced=false"), std::string::npos)
      << window.console()->output().toStdString();
  EXPECT_NE(store->lastPublishError().find("no e-mail address"), std::string::npos)
      << store->lastPublishError();
  EXPECT_TRUE(viewer_.window().CloseDocument());
}

TEST_F(SharedReviewClose, StartingAReviewWithoutAnAddressAsksForTheIdentityFirst) {
  gHost.verdView->SetIdentityField(3, CHostText("", HostTextForm::kPDFText).get());
  verdant::ViewerWindow& window = viewer_.Open((docs_ / "plan.pdf").string());
  const PDDoc doc = window.document()->doc();
  const std::string start = "console.log('id=' + ANSendForSharedReview(this, 'file://" +
                            review_.string() + "/', 'R-asked'));\n";
  // Declined: nothing is started, and the user is told why.
  bool asked = false;
  viewer_.AnswerDialog([&](QDialog* dialog) {
    asked = true;
    verdant::testing::ViewerDriver::ClickItem(dialog, "cncl");
  });
  ASSERT_TRUE(window.console()->Run(start, "declined")) << window.console()->output().toStdString();
  EXPECT_TRUE(asked) << "no identity dialog";
  ASSERT_FALSE(questions_.empty()) << "the user is not told";
  EXPECT_NE(questions_.back().find("no e-mail address"), std::string::npos) << questions_.back();
  EXPECT_EQ(window.console()->output().toStdString().find("id=R-asked"), std::string::npos)
      << window.console()->output().toStdString();
  EXPECT_EQ(CVXCollabMgr::Get()->HasBoundStore(doc), nullptr);

  // Given: the review starts with the address, and its store is bound.
  asked = false;
  viewer_.AnswerDialog([&](QDialog* dialog) {
    asked = true;
    qobject_cast<QLineEdit*>(verdant::testing::ViewerDriver::Item(dialog, "Mail"))
        ->setText("cy@example.org");
    verdant::testing::ViewerDriver::ClickItem(dialog, "okay");
  });
  ASSERT_TRUE(window.console()->Run(start, "given"));
  EXPECT_TRUE(asked);
  EXPECT_NE(window.console()->output().toStdString().find("id=R-asked"), std::string::npos)
      << window.console()->output().toStdString();
  CAsyncVidadItore* store = CVXCollabMgr::Get()->HasBoundStore(doc);
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(verdant::testing::PumpUntil([&] { return !store->commentSource().empty(); }))
      << "the store bound no folder";
  EXPECT_TRUE(viewer_.window().CloseDocument());
}

TEST_F(SharedReviewClose, APublishThatCannotBeHandedOverSaysWhyAndKeepsTheComments) {
  const PDDoc doc = OpenWithUnpublishedComment("refused note");
  ASSERT_NE(doc, nullptr);
  CSharedDoc* shared = CVXSharedReviewStatus::Get()->FindDoc(doc);
  ASSERT_NE(shared, nullptr);
  CAsyncVidadItore* store = CVXCollabMgr::Get()->HasBoundStore(doc);
  // The folder where the feed is handed to the synchronizer is a file now:
  // the feed cannot be written (even for root), and the publish is refused
  // at once.
  const fs::path contents = ResourcesFolder(), away = contents.string() + "-away";
  fs::rename(contents, away);
  std::ofstream(contents) << "not a folder";
  shared->StartPublish();
  EXPECT_TRUE(shared->bezel().visible());
  EXPECT_EQ(shared->bezel().kind(), CStatusBezel::kError);
  ASSERT_FALSE(store->lastPublishError().empty());
  EXPECT_NE(shared->bezel().text().find(Utf16FromUtf8(store->lastPublishError())),
            std::u16string::npos)
      << "the reason is not said: " << Utf8FromUtf16(shared->bezel().text());
  EXPECT_NE(store->lastPublishError().find("cannot be opened"), std::string::npos)
      << store->lastPublishError();
  EXPECT_NE(shared->state(), CSharedDoc::kPublishStarted) << "a refused publish waits";
  EXPECT_GT(store->CountUnpublishedChanges(), 0) << "the refused changes were dropped";
  EXPECT_EQ(OwnFeed().find("refused note"), std::string::npos);

  // Once the folder is back, the next publish sends what was refused.
  fs::remove(contents);
  fs::rename(away, contents);
  shared->StartPublish();
  EXPECT_TRUE(PumpUntil([&] { return OwnFeed().find("refused note") != std::string::npos; }))
      << OwnFeed() << Listing();
  EXPECT_TRUE(PumpUntil([&] { return shared->bezel().kind() != CStatusBezel::kError; }))
      << Utf8FromUtf16(shared->bezel().text());
  EXPECT_EQ(store->CountUnpublishedChanges(), 0);
  viewer_.AnswerMessageBox(QMessageBox::Discard);
  EXPECT_TRUE(viewer_.window().CloseDocument());
}

/// The names of the comments the store hands out ("" for a record without
/// one), in its order.
std::vector<std::string> StoreNames(CAsyncVidadItore& store) {
  std::vector<std::string> names;
  const std::unique_ptr<CAnnotEnum> records = store.Enumerate(false);
  CommentRecord record;
  while (records && records->Next(record)) names.push_back(record.name());
  return names;
}

/// Cy's feed as Ann's: the same comments under her names and identity.
std::string AsAnnsFeed(std::string feed) {
  for (const auto& [from, to] : {std::pair<std::string, std::string>{"cyNote", "annNote"},
                                 {"cyStamp", "annStamp"},
                                 {"cyFirst", "annFirst"},
                                 {"cy@example.org", "ann@example.org"},
                                 {"Cy Dunn", "Ann Lee"}})
    for (auto at = feed.find(from); at != std::string::npos; at = feed.find(from, at + to.size()))
      feed.replace(at, from.size(), to);
  return feed;
}

bool Holds(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

TEST_F(SharedReviewClose, AnAttachmentArrivingAfterItsCommentWentBringsNothingBack) {
  const PDDoc doc = OpenWithUnpublishedComment("a note of Cy's", "cyNote");
  ASSERT_NE(doc, nullptr);
  CAsyncVidadItore* store = CVXCollabMgr::Get()->HasBoundStore(doc);
  // A stamp of Cy's own: its appearance travels as a file beside the feed.
  ASSERT_TRUE(viewer_.window().console()->Run(
      "this.stampAPFromPage({cName: '#Mark', nPage: 0});\n"
      "this.addAnnot({type: 'Stamp', page: 0, name: 'cyStamp', AP: '#Mark',\n"
      "               rect: [100, 100, 160, 140], author: this.Collab.user});\n"
      "console.log('published ' + this.Collab.sync('', true, true));\n",
      "stamp"))
      << viewer_.window().console()->output().toStdString();
  const fs::path files = review_ / "attachments";
  ASSERT_TRUE(PumpUntil([&] {
    return OwnFeed().find("cyStamp") != std::string::npos && fs::exists(files / "0-cyStamp.bin");
  })) << Listing();

  // Ann's feed holds the same two comments under her name; the file of her
  // stamp is not in the folder yet.
  const std::string ann = AsAnnsFeed(OwnFeed());
  const fs::path annFeed = review_ / "ann.at.example.org.xml";
  std::ofstream(annFeed, std::ios::binary) << ann;
  store->CheckForNewComments();
  ASSERT_TRUE(PumpUntil([&] { return Holds(StoreNames(*store), "annStamp"); })) << ann << Listing();

  const std::size_t comments = StoreNames(*store).size();

  // The file comes, and right after it Ann deletes her stamp: the
  // synchronizer has both before the program hears of either (on its next
  // idle turns, in that order), so the file is still awaited when the
  // comment goes.
  // Asked on a command connection of its own (this process's notices are
  // the program's).
  const int commands = vidadi::testing::ConnectLocal(CommandSocketPath());
  ASSERT_GE(commands, 0) << "no synchronizer";
  const auto ask = [&](const std::string& name, const CommandParams& params) {
    SendMessage(commands, CMessage(kMessageCommand, BuildCommand(name, params)));
    CMessage answer;
    ReceiveMessage(commands, -1, answer, 45000);
    return ParseCommand(answer.Text());
  };
  const auto idOf = [&](const fs::path& file) {
    return ask("GetId", {{"url", "file://" + file.string()}}).Raw("id");
  };
  // Waits until the synchronizer holds these bytes for the resource.
  const auto fetched = [&](const std::string& rid, std::size_t size) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < until) {
      const CommandText info = ask("GetResourceInfo", {{"id", rid}});
      if (info.Raw("synchStatusCode") == "200" && info.Raw("contentSize") == std::to_string(size))
        return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  };
  const std::string feedId = idOf(annFeed), fileId = idOf(files / "0-annStamp.bin");
  ASSERT_FALSE(feedId.empty() || feedId == "-1");
  ASSERT_FALSE(fileId.empty() || fileId == "-1") << "the stamp's file was never asked for";
  fs::copy_file(files / "0-cyStamp.bin", files / "0-annStamp.bin");
  ask("SyncResource", {{"id", fileId}});
  EXPECT_TRUE(fetched(fileId, fs::file_size(files / "0-annStamp.bin")))
      << "the file was not fetched: "
      << BuildCommand("info", ask("GetResourceInfo", {{"id", fileId}}).params);
  std::string without = ann;
  const auto stamp = without.find("annStamp");
  const auto start = without.rfind("<item", stamp), end = without.find("</item>", stamp);
  ASSERT_TRUE(start != std::string::npos && end != std::string::npos) << ann;
  without.erase(start, end + 7 - start);
  std::ofstream(annFeed, std::ios::binary | std::ios::trunc) << without;
  ask("SyncResource", {{"id", feedId}});
  EXPECT_TRUE(fetched(feedId, without.size())) << "Ann's feed was not fetched again";
  close(commands);

  ASSERT_TRUE(PumpUntil([&] { return !Holds(StoreNames(*store), "annStamp"); })) << without;
  PumpUntil([] { return false; }, 4);  // the file's news and two of the store's polls
  const std::vector<std::string> names = StoreNames(*store);
  EXPECT_EQ(names.size(), comments - 1) << "a record came back for the deleted comment";
  EXPECT_FALSE(Holds(names, "annStamp"));
  EXPECT_TRUE(Holds(names, "annNote"));
  viewer_.AnswerMessageBox(QMessageBox::Discard);
  EXPECT_TRUE(viewer_.window().CloseDocument());
}

TEST_F(SharedReviewClose, AReviewersStampFileComingInLeavesTheChangedMarkAsItWas) {
  const PDDoc doc = OpenWithUnpublishedComment("a note of Cy's", "cyNote");
  ASSERT_NE(doc, nullptr);
  CAsyncVidadItore* store = CVXCollabMgr::Get()->HasBoundStore(doc);
  CSharedDoc* shared = CVXSharedReviewStatus::Get()->FindDoc(doc);
  ASSERT_NE(shared, nullptr);
  // Two stamps of Cy's own, whose appearances travel as files beside the feed.
  ASSERT_TRUE(viewer_.window().console()->Run(
      "this.stampAPFromPage({cName: '#Mark', nPage: 0});\n"
      "this.addAnnot({type: 'Stamp', page: 0, name: 'cyStamp', AP: '#Mark',\n"
      "               rect: [100, 100, 160, 140], author: this.Collab.user});\n"
      "this.addAnnot({type: 'Stamp', page: 0, name: 'cyStampTwo', AP: '#Mark',\n"
      "               rect: [200, 100, 260, 140], author: this.Collab.user});\n"
      "console.log('published ' + this.Collab.sync('', true, true));\n",
      "stamps"))
      << viewer_.window().console()->output().toStdString();
  const fs::path files = review_ / "attachments";
  ASSERT_TRUE(PumpUntil([&] {
    return OwnFeed().find("cyStampTwo") != std::string::npos &&
           fs::exists(files / "0-cyStamp.bin") && fs::exists(files / "0-cyStampTwo.bin");
  })) << Listing();

  // Ann's feed holds the same comments under her name; the files of her
  // stamps are not in the folder yet. Cy takes her comments in and saves.
  const std::string ann = AsAnnsFeed(OwnFeed());
  const fs::path annFeed = review_ / "ann.at.example.org.xml";
  std::ofstream(annFeed, std::ios::binary) << ann;
  store->CheckForNewComments();
  ASSERT_TRUE(PumpUntil([&] {
    return Holds(StoreNames(*store), "annStamp") && Holds(StoreNames(*store), "annStampTwo");
  })) << ann
      << Listing();
  shared->ApplyNewComments();
  ASSERT_TRUE(gHost.verdView->SaveDocument(viewer_.window().documentHandle()));
  const auto changed = [&] { return (gHost.pdModel->DocFlags(doc) & kPDDocNeedsSave) != 0; };
  ASSERT_FALSE(changed()) << "saved, yet marked changed";

  // Whether the store's record of a stamp has taken in its appearance file.
  const auto hasAppearance = [&](const std::string& name) {
    const std::unique_ptr<CAnnotEnum> records = store->Enumerate(false);
    CommentRecord record;
    while (records && records->Next(record))
      if (record.name() == name) return record.rest.HasEntryByName("APZilObj");
    return false;
  };
  // Asked on a command connection of its own (this process's notices are
  // the program's).
  const int commands = vidadi::testing::ConnectLocal(CommandSocketPath());
  ASSERT_GE(commands, 0) << "no synchronizer";
  const auto ask = [&](const std::string& name, const CommandParams& params) {
    SendMessage(commands, CMessage(kMessageCommand, BuildCommand(name, params)));
    CMessage answer;
    ReceiveMessage(commands, -1, answer, 45000);
    return ParseCommand(answer.Text());
  };
  // Ann's stamp file arrives while the document holds what it was saved
  // with, and while it holds a note of Cy's not saved yet: either way the
  // mark stays as it was.
  struct Arrival {
    const char* stamp;
    bool unsavedOwnNote;
  };
  for (const Arrival& arrival : {Arrival{"annStamp", false}, Arrival{"annStampTwo", true}}) {
    SCOPED_TRACE(arrival.stamp);
    if (arrival.unsavedOwnNote) {
      CAgg props;
      props.AsAtomDict();
      props.EntryByAtom(A("type")) = CAgg(A("Text"));
      props.EntryByAtom(A("page")) = CAgg(std::int32_t{0});
      props.EntryByAtom(A("contents")) = Text("Cy's unsaved note");
      props.EntryByAtom(A("author")) = Text("Cy Dunn <cy@example.org>");
      ASSERT_NE(AnnotFactory()->CreateAnnot(doc, props, AnnotChange::kRecordAndStamp), nullptr);
      ASSERT_TRUE(changed()) << "the user's own note left the document unmarked";
    }
    ASSERT_FALSE(hasAppearance(arrival.stamp)) << "the file came before it was put there";
    const std::string file = "0-" + std::string(arrival.stamp) + ".bin";
    const std::string fileId =
        ask("GetId", {{"url", "file://" + (files / file).string()}}).Raw("id");
    ASSERT_FALSE(fileId.empty() || fileId == "-1") << "the stamp's file was never asked for";
    fs::copy_file(files / "0-cyStamp.bin", files / file);
    ask("SyncResource", {{"id", fileId}});
    EXPECT_TRUE(PumpUntil([&] { return hasAppearance(arrival.stamp); }))
        << "the file was not taken in: "
        << BuildCommand("info", ask("GetResourceInfo", {{"id", fileId}}).params) << Listing();
    EXPECT_EQ(changed(), arrival.unsavedOwnNote);
  }
  close(commands);
  viewer_.AnswerMessageBox(QMessageBox::Discard);
  EXPECT_TRUE(viewer_.window().CloseDocument());
}

TEST_F(SharedReviewClose, ChecksCountOnlyWhatOtherReviewersChanged) {
  const PDDoc doc = OpenWithUnpublishedComment("Cy's first note", "cyFirst");
  ASSERT_NE(doc, nullptr);
  CSharedDoc* shared = CVXSharedReviewStatus::Get()->FindDoc(doc);
  ASSERT_NE(shared, nullptr);
  CAsyncVidadItore* store = CVXCollabMgr::Get()->HasBoundStore(doc);
  const auto names = [&] {
    std::string all;
    for (const std::string& name : StoreNames(*store)) all += " " + name;
    return all;
  };
  // A check of the folder, and what the synchronizer tells just after it.
  const auto check = [&] {
    store->CheckForNewComments();
    const bool done = PumpUntil([&] { return store->syncStatus() == kSharedStoreDone; });
    PumpUntil([] { return false; }, 2);
    return done;
  };
  const auto counts = [&] {
    return std::to_string(store->addedCount()) + " new, " + std::to_string(store->updatedCount()) +
           " changed, " + std::to_string(store->deletedCount()) + " deleted";
  };

  // Cy's own first publish: the check after it finds nothing new, changed
  // or deleted, and Cy's note stays among the review's comments.
  shared->StartPublish();
  ASSERT_TRUE(PumpUntil([&] { return OwnFeed().find("cyFirst") != std::string::npos; }))
      << OwnFeed() << Listing();
  EXPECT_TRUE(check()) << Listing();
  EXPECT_EQ(counts(), "0 new, 0 changed, 0 deleted") << names();
  EXPECT_TRUE(Holds(StoreNames(*store), "cyFirst")) << names();

  // Ann publishes a note, which Cy takes in; then she deletes it: the
  // next check counts that one deletion.
  const std::string ann = AsAnnsFeed(OwnFeed());
  const fs::path annFeed = review_ / "ann.at.example.org.xml";
  std::ofstream(annFeed, std::ios::binary) << ann;
  EXPECT_TRUE(check()) << Listing();
  ASSERT_TRUE(PumpUntil([&] { return Holds(StoreNames(*store), "annFirst"); }))
      << names() << Listing();
  EXPECT_EQ(counts(), "1 new, 0 changed, 0 deleted") << names();
  shared->ApplyNewComments();
  std::string without = ann;
  const auto note = without.find("annFirst");
  const auto start = without.rfind("<item", note), end = without.find("</item>", note);
  ASSERT_TRUE(start != std::string::npos && end != std::string::npos) << ann;
  without.erase(start, end + 7 - start);
  std::ofstream(annFeed, std::ios::binary | std::ios::trunc) << without;
  // A later time than the copy taken in, as a save seconds later has.
  fs::last_write_time(annFeed, fs::last_write_time(annFeed) + std::chrono::seconds(5));
  EXPECT_TRUE(check()) << Listing();
  EXPECT_TRUE(PumpUntil([&] { return !Holds(StoreNames(*store), "annFirst"); }))
      << names() << Listing();
  EXPECT_EQ(counts(), "0 new, 0 changed, 1 deleted") << names();
  EXPECT_TRUE(Holds(StoreNames(*store), "cyFirst")) << names();
  viewer_.AnswerMessageBox(QMessageBox::Discard);
  EXPECT_TRUE(viewer_.window().CloseDocument());
}

TEST_F(SharedReviewClose, SendToInitiatorIsOffForAReviewerWhoJoinedWithTheID) {
  const PDDoc doc = OpenWithUnpublishedComment("an offline note");
  ASSERT_NE(doc, nullptr);
  CSharedDoc* shared = CVXSharedReviewStatus::Get()->FrontDoc();
  ASSERT_NE(shared, nullptr);
  shared->SetState(CSharedDoc::kOffline);
  const auto button = [&] {
    PumpUntil([] { return false; }, 0);
    for (int turn = 0; turn < 3; ++turn) QApplication::processEvents();
    return viewer_.window().findChild<QAction*>(QStringLiteral("SR:ReturnToInitiator"));
  };
  QAction* send = button();
  ASSERT_NE(send, nullptr);
  EXPECT_TRUE(send->isVisible());
  // Joined with the folder and the ID: no one is known to send to.
  EXPECT_FALSE(send->isEnabled());

  CWorkflowInfo* record = shared->store()->record();
  ASSERT_NE(record, nullptr);
  record->SetInt("direction", 1);
  record->SetString("from", "ann@example.org");
  CVXSharedReviewStatus::Get()->RefreshButtons();
  send = button();
  ASSERT_NE(send, nullptr);
  EXPECT_TRUE(send->isEnabled());
  shared->SetState(CSharedDoc::kIdle);
}

}  // namespace
}  // namespace vidadi
