// A shared review's publishes and checks as the message bar follows them,
// in the real window with the real synchronizer over a local folder: a
// publish made while the folder's first listing is still on its way ends
// and says so, and the next one goes too; new comments of two reviewers
// that arrive together are counted together; a feed that cannot be read is
// left out and named while the others come in; a check counts a changed
// comment and nothing of the feeds that stayed the same.
#include <gtest/gtest.h>
#include <signal.h>

#include <QAction>
#include <QDialog>
#include <QFrame>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/agg/agg_containers.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "core/text/utf16_text.h"
#include "host/console/console_dock.h"
#include "host/viewer/pages/page_canvas.h"
#include "host/window/viewer_document.h"
#include "host/window/viewer_window.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "review/collab/collab_mgr.h"
#include "review/shared/shared_comment_store.h"
#include "review/sharedui/shared_doc.h"
#include "review/sharedui/shared_review_status.h"
#include "sync/feeds/feed_values.h"
#include "sync/manager/resource_manager.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/look_folder.h"
#include "tests/support/own_user_folders.h"
#include "tests/support/viewer_driver.h"
#include "tests/synchronizer/synchronizer_process.h"

namespace vidadi {
namespace {

namespace fs = std::filesystem;
using verdant::testing::PumpUntil;

SXAtom A(const char* name) { return gHost.core->InternAtom(name); }

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

/// Whether the synchronizer has fetched the resource at `url`, asked over a
/// connection of the test's own, while the window hears nothing: what the
/// synchronizer sends it waits to be handled in one turn.
bool SynchronizerFetched(const std::string& url) {
  testing::SyncClient client;
  const std::string id = client.Command("GetId", {{"url", url}}).Raw("id");
  if (id.empty() || id == "-1") return false;
  return client.Command("GetResourceInfo", {{"id", id}}).Raw("synchStatusCode") != "0";
}

/// Waits, without letting the window run, until `done`; false after 30 s.
template <typename Done>
bool AwaitWithoutTheWindow(Done&& done) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // polling the synchronizer
  }
  return true;
}

class SharedReviewSync : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("KORVO_IDLE_SECONDS", "60", 1);
    gHost.verdView->SetIdentityField(1, CHostText("Cy Dunn", HostTextForm::kPDFText).get());
    gHost.verdView->SetIdentityField(3, CHostText("cy@example.org", HostTextForm::kPDFText).get());
    review_ = folders_.path() / "review";
    fs::create_directories(review_);
    fs::copy_file(samples_.WithPages(1), folders_.path() / "plan.pdf");
  }
  void TearDown() override {
    pid_t pid = -1;
    std::ifstream(fs::path(std::getenv("XDG_DATA_HOME")) / "verdant" / "Synchronizer" / "lock") >>
        pid;
    if (pid > 0) kill(pid, SIGTERM);
  }

  /// Opens the document and joins the review in its folder; nothing of
  /// what the synchronizer answers is handled yet.
  PDDoc Join() {
    verdant::ViewerWindow& window = viewer_.Open((folders_.path() / "plan.pdf").string());
    EXPECT_TRUE(
        window.console()->Run("Collab.registerReview({doc: this, initiator: "
                              "'ann@example.org', id: 'R-sync', source: 'file://" +
                                  review_.string() + "/', ui: false});\n",
                              "join"))
        << window.console()->output().toStdString();
    return window.document()->doc();
  }

  void Comment(PDDoc doc, const char* name, const char* contents) {
    CAgg props;
    props.AsAtomDict();
    props.EntryByAtom(A("type")) = CAgg(A("Text"));
    props.EntryByAtom(A("page")) = CAgg(std::int32_t{0});
    props.EntryByAtom(A("name")) = CAgg(CHostText(name, HostTextForm::kPDFText));
    props.EntryByAtom(A("contents")) = CAgg(CHostText(contents, HostTextForm::kPDFText));
    props.EntryByAtom(A("author")) =
        CAgg(CHostText("Cy Dunn <cy@example.org>", HostTextForm::kPDFText));
    EXPECT_NE(AnnotFactory()->CreateAnnot(doc, props, AnnotChange::kRecordAndStamp), nullptr);
  }

  /// Publishes from the message bar and waits until the bar says it ended.
  bool PublishFromTheBar(CSharedDoc& shared) {
    shared.StartPublish();
    return PumpUntil([&] {
      return Utf8FromUtf16(shared.bezel().text()).find("published") != std::string::npos;
    });
  }

  std::string OwnFeed() { return Bytes(review_ / "cy.at.example.org.xml"); }

  /// Answers the question where the review keeps its comments with
  /// `folder`, then notes the title and the window of the message that the
  /// review has started, and closes it.
  static void ViewerDriverAnswersThePlace(const std::string& folder, std::string& title,
                                          const QWidget*& over, bool& answered) {
    using verdant::testing::ViewerDriver;
    // The answers outlive this call: the callers' variables are reached by address.
    std::string* titleAt = &title;
    const QWidget** overAt = &over;
    bool* answeredAt = &answered;
    ViewerDriver::AnswerDialogWith("brws", [=](QDialog* place) {
      qobject_cast<QLineEdit*>(ViewerDriver::Item(place, "fold"))
          ->setText(QString::fromStdString(folder));
      ViewerDriver::AnswerDialogWith("rvid", [=](QDialog* started) {
        *titleAt = started->windowTitle().toStdString();
        *overAt = started->parentWidget() != nullptr ? started->parentWidget()->window() : nullptr;
        *answeredAt = true;
        ViewerDriver::ClickItem(started, "ok");
      });
      ViewerDriver::ClickItem(place, "ok");
    });
  }

  /// The texts of the window's message panels that do not show whole.
  static std::string CutTexts(const QWidget& window) {
    std::string cut;
    for (const QFrame* panel : window.findChildren<QFrame*>("verdantNotifyView")) {
      if (!panel->isVisible()) continue;
      for (const QLabel* label : panel->findChildren<QLabel*>()) {
        if (label->text().isEmpty()) continue;
        const bool whole =
            label->wordWrap()
                ? label->height() >= label->heightForWidth(label->width())
                : label->width() >= label->fontMetrics().horizontalAdvance(label->text());
        if (!whole) cut += label->text().toStdString() + "\n";
      }
    }
    return cut;
  }
  std::string Said(CSharedDoc& shared) { return Utf8FromUtf16(shared.bezel().text()); }

  /// Another reviewer's feed: the user's own with its names and person
  /// replaced.
  void WriteFeedOf(const std::string& who, const std::string& email, const std::string& note) {
    std::string feed = OwnFeed();
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"cyFirst", note},
                                   {"cy@example.org", email},
                                   {"Cy Dunn", who}})
      for (auto at = feed.find(from); at != std::string::npos; at = feed.find(from, at + to.size()))
        feed.replace(at, from.size(), to);
    std::string file = email;
    file.replace(file.find('@'), 1, ".at.");
    std::ofstream(review_ / (file + ".xml"), std::ios::binary) << feed;
  }

  verdant::testing::OwnUserFolders folders_;
  verdant::testing::SamplePdfs samples_;
  verdant::testing::ViewerDriver viewer_;
  fs::path review_;
};

TEST_F(SharedReviewSync, APublishRightAfterJoiningEndsAndTheNextOneGoesToo) {
  const PDDoc doc = Join();
  CSharedDoc* shared = CVXSharedReviewStatus::Get()->FindDoc(doc);
  ASSERT_NE(shared, nullptr);
  // The folder's first listing, which names no feed yet, is still to be
  // heard of when the reviewer's own feed joins the folder.
  ASSERT_TRUE(AwaitWithoutTheWindow([&] {
    return SynchronizerFetched("file://" + review_.string() + "/");
  })) << "the synchronizer never listed the folder";
  Comment(doc, "cyFirst", "first note");
  EXPECT_TRUE(PublishFromTheBar(*shared)) << "the bar says: " << Said(*shared);
  EXPECT_NE(OwnFeed().find("first note"), std::string::npos);
  EXPECT_EQ(shared->store()->publishStatus(), kSharedStoreDone);

  Comment(doc, "cySecond", "second note");
  EXPECT_TRUE(PublishFromTheBar(*shared)) << "the bar says: " << Said(*shared);
  EXPECT_TRUE(PumpUntil([&] { return OwnFeed().find("second note") != std::string::npos; }))
      << "the second publish did nothing";
  viewer_.AnswerMessageBox(QMessageBox::Discard);
  EXPECT_TRUE(viewer_.window().CloseDocument());
}

TEST_F(SharedReviewSync, TwoReviewersNotesArrivingTogetherAreBothCounted) {
  const PDDoc doc = Join();
  CSharedDoc* shared = CVXSharedReviewStatus::Get()->FindDoc(doc);
  ASSERT_NE(shared, nullptr);
  Comment(doc, "cyFirst", "Cy's note");
  ASSERT_TRUE(PublishFromTheBar(*shared)) << "the bar says: " << Said(*shared);

  // Ann and Bob each publish a note; the synchronizer fetches both before
  // the window hears of either.
  WriteFeedOf("Ann Lee", "ann@example.org", "annNote");
  WriteFeedOf("Bob Roy", "bob@example.org", "bobNote");
  shared->store()->CheckForNewComments();
  ASSERT_TRUE(AwaitWithoutTheWindow([&] {
    return SynchronizerFetched("file://" + (review_ / "ann.at.example.org.xml").string()) &&
           SynchronizerFetched("file://" + (review_ / "bob.at.example.org.xml").string());
  })) << "the synchronizer did not fetch both feeds";
  ASSERT_TRUE(PumpUntil([&] { return shared->store()->addedCount() == 2; }))
      << shared->store()->addedCount() << " new";
  PumpUntil([] { return false; }, 1);
  EXPECT_EQ(shared->state(), CSharedDoc::kNewComments);
  EXPECT_EQ(Said(*shared).find("1 new comment"), std::string::npos) << Said(*shared);
  EXPECT_NE(Said(*shared).find("2 new comments"), std::string::npos) << Said(*shared);

  // Shown: the bar says how many went into the document.
  EXPECT_TRUE(shared->OnBezelClicked());
  EXPECT_NE(Said(*shared).find("2 new comments are shown"), std::string::npos) << Said(*shared);
  viewer_.AnswerMessageBox(QMessageBox::Discard);
  EXPECT_TRUE(viewer_.window().CloseDocument());
}

TEST_F(SharedReviewSync, AFeedCarryingAnotherReviewersCommentIsLeftOutAndNamedOnTheBar) {
  const PDDoc doc = Join();
  CSharedDoc* shared = CVXSharedReviewStatus::Get()->FindDoc(doc);
  ASSERT_NE(shared, nullptr);
  Comment(doc, "cyFirst", "Cy's note");
  ASSERT_TRUE(PublishFromTheBar(*shared)) << "the bar says: " << Said(*shared);

  // Ann's feed carries Cy's note, changed, still signed by Cy; Bob's is honest.
  std::string forged = OwnFeed();
  forged.replace(forged.find("Cy&apos;s note") != std::string::npos ? forged.find("Cy&apos;s note")
                                                                    : forged.find("Cy's note"),
                 forged.find("Cy&apos;s note") != std::string::npos ? 14 : 9, "Forged");
  std::ofstream(review_ / "ann.at.example.org.xml", std::ios::binary) << forged;
  WriteFeedOf("Bob Roy", "bob@example.org", "bobNote");
  shared->store()->CheckForNewComments();
  ASSERT_TRUE(PumpUntil([&] {
    return shared->store()->addedCount() == 1 &&
           Said(*shared).find("Left out") != std::string::npos;
  })) << shared->store()->addedCount()
      << " new; the bar says: " << Said(*shared);
  const std::string said = Said(*shared);
  EXPECT_NE(
      said.find("\"cyFirst\" on page 1 of file://" + review_.string() + "/ann.at.example.org.xml"),
      std::string::npos)
      << said;
  EXPECT_NE(said.find("who is not the reviewer of this feed"), std::string::npos) << said;
  // The window as the user sees it, for a person to look at.
  viewer_.window().grab().save(QString::fromStdString(
      (verdant::testing::LookFolder("shared-review") / "left-out.png").string()));

  // Bob's note comes in; Cy's stays as Cy wrote it.
  EXPECT_TRUE(shared->OnBezelClicked());
  CPDAnnotFactory::AnnotList annots;
  AnnotFactory()->ListVidadi(doc, annots, 0, false, 6);
  std::string contents;
  for (CPDAnnot* annot : annots) {
    CAgg value;
    annot->GetProperty(A("contents"), value);
    contents += feeds::Utf8(value) + ";";
  }
  EXPECT_EQ(contents.find("Forged"), std::string::npos) << contents;
  EXPECT_NE(contents.find("Cy's note"), std::string::npos) << contents;
  viewer_.AnswerMessageBox(QMessageBox::Discard);
  EXPECT_TRUE(viewer_.window().CloseDocument());
}

TEST_F(SharedReviewSync, AStampOfANameTakenComesInUnderANameOfItsOwnWithItsFile) {
  const PDDoc doc = Join();
  CSharedDoc* shared = CVXSharedReviewStatus::Get()->FindDoc(doc);
  ASSERT_NE(shared, nullptr);
  // A stamp of Cy's own: its appearance travels as a file beside the feed.
  ASSERT_TRUE(viewer_.window().console()->Run(
      "this.stampAPFromPage({cName: '#Mark', nPage: 0});\n"
      "this.addAnnot({type: 'Stamp', page: 0, name: 'cyFirst', AP: '#Mark',\n"
      "               rect: [100, 100, 160, 140], author: 'Cy Dunn <cy@example.org>'});\n",
      "stamp"))
      << viewer_.window().console()->output().toStdString();
  ASSERT_TRUE(PublishFromTheBar(*shared)) << "the bar says: " << Said(*shared);
  const fs::path files = review_ / "attachments";
  ASSERT_TRUE(PumpUntil([&] { return fs::exists(files / "0-cyFirst.bin"); }));

  // Dee signs a stamp of the same name in her own feed, with a file of her own.
  WriteFeedOf("Dee Sand", "dee@example.org", "cyFirst");
  const fs::path deeFeed = review_ / "dee.at.example.org.xml";
  std::string dee = Bytes(deeFeed);
  ASSERT_NE(dee.find("0-cyFirst.bin"), std::string::npos) << dee;
  dee.replace(dee.find("0-cyFirst.bin"), 13, "0-deeMark.bin");
  std::ofstream(deeFeed, std::ios::binary | std::ios::trunc) << dee;
  fs::copy_file(files / "0-cyFirst.bin", files / "0-deeMark.bin");
  shared->store()->CheckForNewComments();
  const std::string local = "cyFirst@dee.at.example.org";
  ASSERT_TRUE(PumpUntil([&] { return Said(*shared).find(local) != std::string::npos; }))
      << "the bar says: " << Said(*shared);
  // Nothing of hers is missing, and the bar says so in words of its own.
  const std::string said = Said(*shared);
  EXPECT_NE(said.find("Kept under a name of its own: comment \"cyFirst\" on page 1 of file://" +
                      review_.string() + "/dee.at.example.org.xml, shown as \"" + local + "\""),
            std::string::npos)
      << said;
  EXPECT_EQ(said.find("Left out"), std::string::npos) << said;
  // Her stamp's file is fetched for it, under the name it goes by.
  EXPECT_TRUE(PumpUntil([&] {
    for (const auto& [key, record] : shared->store()->records()) {
      CAgg props = record.ToProperties();
      if (key.name == local) return props.HasEntryByName("APZilObj");
    }
    return false;
  })) << "the stamp's file never reached "
      << local;
  viewer_.AnswerMessageBox(QMessageBox::Discard);
  EXPECT_TRUE(viewer_.window().CloseDocument());
}

TEST_F(SharedReviewSync, ADamagedFeedIsLeftOutAndNamedWhileTheOthersComeIn) {
  const PDDoc doc = Join();
  CSharedDoc* shared = CVXSharedReviewStatus::Get()->FindDoc(doc);
  ASSERT_NE(shared, nullptr);
  Comment(doc, "cyFirst", "Cy's note");
  ASSERT_TRUE(PublishFromTheBar(*shared)) << "the bar says: " << Said(*shared);

  // Bob's feed arrives cut off in the middle; Ann's is whole.
  WriteFeedOf("Ann Lee", "ann@example.org", "annNote");
  WriteFeedOf("Bob Roy", "bob@example.org", "bobNote");
  const std::string bob = Bytes(review_ / "bob.at.example.org.xml");
  std::ofstream(review_ / "bob.at.example.org.xml", std::ios::binary)
      << bob.substr(0, bob.size() / 2);
  shared->RequestSync(CSharedDoc::kByUser);
  ASSERT_TRUE(PumpUntil([&] {
    return shared->store()->addedCount() == 1 &&
           Said(*shared).find("bob.at.example.org.xml") != std::string::npos;
  })) << shared->store()->addedCount()
      << " new; the bar says: " << Said(*shared);
  PumpUntil([] { return false; }, 1);
  const std::string said = Said(*shared);
  EXPECT_NE(shared->bezel().kind(), CStatusBezel::kError) << said;
  EXPECT_EQ(said.find("refused"), std::string::npos) << said;
  EXPECT_NE(said.find("1 new comment"), std::string::npos) << said;
  EXPECT_NE(
      said.find("Left out: the feed of file://" + review_.string() + "/bob.at.example.org.xml"),
      std::string::npos)
      << said;
  EXPECT_EQ(shared->store()->syncStatus(), kSharedStoreDone);
  viewer_.window().grab().save(QString::fromStdString(
      (verdant::testing::LookFolder("shared-review") / "damaged-feed.png").string()));
  viewer_.AnswerMessageBox(QMessageBox::Discard);
  EXPECT_TRUE(viewer_.window().CloseDocument());
}

TEST_F(SharedReviewSync, ASavedReviewDocumentOpensUnchangedAndTheBarsTextsShowWhole) {
  const PDDoc doc = Join();
  CSharedDoc* shared = CVXSharedReviewStatus::Get()->FindDoc(doc);
  ASSERT_NE(shared, nullptr);
  // Only the review's comments: the sample's own square, no one's, goes.
  ASSERT_TRUE(viewer_.window().console()->Run(
      "(this.getVidadi() || []).forEach(function (a) { a.destroy(); });", "clear"));
  Comment(doc, "cyFirst", "Cy's note");
  Comment(doc, "cySecond", "another");
  // "Publishing..." becomes what was published in the same panel.
  ASSERT_TRUE(PublishFromTheBar(*shared)) << "the bar says: " << Said(*shared);
  EXPECT_TRUE(PumpUntil([&] { return CutTexts(viewer_.window()).empty(); }))
      << "cut off: " << CutTexts(viewer_.window());
  viewer_.window().resize(1024, 768);
  shared->RequestSync(CSharedDoc::kByUser);
  EXPECT_TRUE(PumpUntil([&] {
    return shared->bezel().visible() && CutTexts(viewer_.window()).empty() &&
           viewer_.window().width() == 1024;
  })) << "cut off at 1,024: "
      << CutTexts(viewer_.window());

  // Saved with its comments and opened again, the document is as it was
  // saved: closing it asks nothing.
  viewer_.Keys(QKeySequence::Save);
  ASSERT_TRUE(PumpUntil([&] { return !viewer_.window().document()->modified(); }));
  ASSERT_TRUE(viewer_.window().CloseDocument());
  verdant::ViewerWindow& again = viewer_.Open((folders_.path() / "plan.pdf").string());
  CSharedDoc* reopened = CVXSharedReviewStatus::Get()->FindDoc(again.document()->doc());
  ASSERT_NE(reopened, nullptr);
  ASSERT_TRUE(PumpUntil(
      [&] { return reopened->store() != nullptr && reopened->store()->records().size() == 2; }));
  PumpUntil([] { return false; }, 1);
  EXPECT_FALSE(again.document()->modified()) << "the review document opened marked as changed";
  EXPECT_EQ(reopened->store()->CountUnpublishedChanges(), 0);
  EXPECT_TRUE(again.CloseDocument());
}

TEST_F(SharedReviewSync, TheStartedMessageComesUpOverTheReviewsWindowAndNamesIt) {
  verdant::ViewerWindow& review = viewer_.Open((folders_.path() / "plan.pdf").string());
  fs::copy_file(samples_.WithPages(1), folders_.path() / "other.pdf");
  verdant::ViewerWindow& other = viewer_.Open((folders_.path() / "other.pdf").string());
  other.raise();
  other.activateWindow();
  const std::string folder = "file://" + review_.string() + "/";
  std::string title;
  const QWidget* over = nullptr;
  bool answered = false;
  ViewerDriverAnswersThePlace(folder, title, over, answered);
  EXPECT_TRUE(review.console()->Run("console.log(ANSendForSharedReview(this));", "start"))
      << review.console()->output().toStdString();
  ASSERT_TRUE(PumpUntil([&] { return answered; })) << "no started message";
  EXPECT_EQ(over, &review) << "over another document's window";
  EXPECT_NE(title.find("plan.pdf"), std::string::npos) << title;
  viewer_.AnswerMessageBox(QMessageBox::Discard);
  EXPECT_TRUE(other.CloseDocument());
  viewer_.AnswerMessageBox(QMessageBox::Discard);
  EXPECT_TRUE(review.CloseDocument());
}

TEST_F(SharedReviewSync, ACheckCountsTheOneChangedCommentAndNotTheFeedsThatStayedTheSame) {
  const PDDoc doc = Join();
  CSharedDoc* shared = CVXSharedReviewStatus::Get()->FindDoc(doc);
  ASSERT_NE(shared, nullptr);
  Comment(doc, "cyFirst", "Cy's note");
  ASSERT_TRUE(PublishFromTheBar(*shared)) << "the bar says: " << Said(*shared);
  WriteFeedOf("Ann Lee", "ann@example.org", "annNote");
  WriteFeedOf("Bob Roy", "bob@example.org", "bobNote");
  CAsyncVidadItore& store = *shared->store();
  // Each check waits until the window heard the answers of all three feeds.
  struct Answers : CResourceManager::Observer {
    void ResourceChanged(std::int32_t id, std::int32_t, std::int32_t) override {
      if (CResourceManager::Get()->GetURL(id).ends_with(".at.example.org.xml")) heard.insert(id);
    }
    std::set<std::int32_t> heard;
  } answers;
  CResourceManager::Get()->AddObserver(&answers);
  const auto check = [&](const char* what, std::size_t added, std::size_t updated) {
    answers.heard.clear();
    store.CheckForNewComments();
    EXPECT_TRUE(PumpUntil([&] {
      return answers.heard.size() == 3 && store.addedCount() == added &&
             store.updatedCount() == updated && store.syncStatus() == kSharedStoreDone;
    })) << what
        << ": " << answers.heard.size() << " feeds answered, " << store.addedCount() << " new, "
        << store.updatedCount() << " changed";
  };
  check("first", 2, 0);
  ASSERT_TRUE(shared->OnBezelClicked());
  check("nothing changed", 0, 0);
  check("nothing changed again", 0, 0);
  // Ann changes her note: a later date and a new text, the file otherwise alike.
  std::string ann = Bytes(review_ / "ann.at.example.org.xml");
  const std::size_t date = ann.find(" date=\"D:") + 1;  // not the creation date
  ASSERT_NE(date, 0u) << ann;
  ann.replace(date + 8, 4, "2030");
  const std::size_t text = ann.find("Cy's note") != std::string::npos ? ann.find("Cy's note")
                                                                      : ann.find("Cy&apos;s note");
  ASSERT_NE(text, std::string::npos) << ann;
  ann.insert(text, "new ");
  std::ofstream(review_ / "ann.at.example.org.xml", std::ios::binary) << ann;
  check("Ann's note changed", 0, 1);
  ASSERT_TRUE(shared->OnBezelClicked());
  std::string contents;
  CPDAnnotFactory::AnnotList annots;
  AnnotFactory()->ListVidadi(doc, annots, 0, false, 6);
  for (CPDAnnot* annot : annots) {
    CAgg value;
    annot->GetProperty(A("contents"), value);
    contents += feeds::Utf8(value) + ";";
  }
  EXPECT_NE(contents.find("new Cy"), std::string::npos) << contents;
  EXPECT_EQ(annots.size(), 3u) << contents;
  check("nothing changed after", 0, 0);
  CResourceManager::Get()->RemoveObserver(&answers);
  viewer_.AnswerMessageBox(QMessageBox::Discard);
  EXPECT_TRUE(viewer_.window().CloseDocument());
}

/// A change the user makes between checks, whichever way it is made, stays
/// through the next check and the taking in of what it brought; and the
/// check leaves nothing that comparing every comment would still change.
TEST_F(SharedReviewSync, AChangeMadeBetweenChecksStaysWhicheverWayItWasMade) {
  const PDDoc doc = Join();
  CSharedDoc* shared = CVXSharedReviewStatus::Get()->FindDoc(doc);
  ASSERT_NE(shared, nullptr);
  Comment(doc, "cyFirst", "Cy's note");
  ASSERT_TRUE(PublishFromTheBar(*shared)) << "the bar says: " << Said(*shared);
  WriteFeedOf("Ann Lee", "ann@example.org", "annNote");
  WriteFeedOf("Bob Roy", "bob@example.org", "bobNote");
  CAsyncVidadItore& store = *shared->store();
  struct Answers : CResourceManager::Observer {
    Answers() { CResourceManager::Get()->AddObserver(this); }
    ~Answers() override { CResourceManager::Get()->RemoveObserver(this); }
    void ResourceChanged(std::int32_t id, std::int32_t, std::int32_t) override {
      if (CResourceManager::Get()->GetURL(id).ends_with(".at.example.org.xml")) heard.insert(id);
    }
    std::set<std::int32_t> heard;
  } answers;
  const auto check = [&](std::size_t added, std::size_t updated) {
    answers.heard.clear();
    store.CheckForNewComments();
    return PumpUntil([&] {
      return answers.heard.size() == 3 && store.addedCount() == added &&
             store.updatedCount() == updated && store.syncStatus() == kSharedStoreDone;
    });
  };
  ASSERT_TRUE(check(2, 0));
  ASSERT_TRUE(shared->OnBezelClicked());

  const auto find = [&](const std::string& name) -> CPDAnnot* {
    CPDAnnotFactory::AnnotList annots;
    AnnotFactory()->ListVidadi(doc, annots, 0, false, kFilterAll);
    for (CPDAnnot* annot : annots) {
      CAgg value;
      annot->GetProperty(A("name"), value);
      if (feeds::Utf8(value) == name) return annot;
    }
    return nullptr;
  };
  const auto contents = [&](const std::string& name) {
    CPDAnnot* annot = find(name);
    CAgg value;
    if (annot != nullptr) annot->GetProperty(A("contents"), value);
    return annot == nullptr ? std::string("(none)") : feeds::Utf8(value);
  };
  const auto count = [&] {
    CPDAnnotFactory::AnnotList annots;
    AnnotFactory()->ListVidadi(doc, annots, 0, false, kFilterAll);
    return annots.size();
  };
  std::size_t undrawn = 0;
  // Every comment's place, author, text and box.
  const auto picture = [&] {
    std::multiset<std::string> lines;
    CPDAnnotFactory::AnnotList annots;
    AnnotFactory()->ListVidadi(doc, annots, 0, false, kFilterAll);
    for (CPDAnnot* annot : annots) {
      std::string line = std::to_string(annot->GetPageIndex());
      for (const char* key : {"name", "author", "contents", "modDate"}) {
        CAgg value;
        annot->GetProperty(A(key), value);
        line += "|" + (value.GetKind() == kAggDate ? std::string("date") : feeds::Utf8(value));
      }
      FixedRect rect{};
      gHost.pdModel->GetAnnotRect(annot->GetAnnotHandle(), &rect);
      lines.insert(line + "|" + std::to_string(rect.left.ToDouble()));
    }
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
  };
  const auto run = [&](const std::string& script) {
    verdant::ViewerWindow& window = viewer_.window();
    EXPECT_TRUE(window.console()->Run(script, "change"))
        << window.console()->output().toStdString();
  };
  const auto device = [&](double x, double y) {
    double dx = 0, dy = 0;
    gHost.verdView->PagePointToDevice(viewer_.canvas().pageView(), 0, x, y, &dx, &dy);
    return QPoint(static_cast<int>(std::lround(dx)), static_cast<int>(std::lround(dy)));
  };
  const fs::path returned = folders_.path() / "cy.fdf";
  std::ofstream(returned) << "%FDF-1.2\n1 0 obj\n<< /FDF << /Annots [2 0 R] >> >>\nendobj\n"
                             "2 0 obj\n<< /Type /Annot /Subtype /Text /Page 0 /Rect [300 300 320 "
                             "320] /T (Cy Dunn <cy@example.org>) /NM (cyImported) /M "
                             "(D:20261230000000Z) /Contents (imported) >>\nendobj\n"
                             "trailer\n<< /Root 1 0 R >>\n%%EOF\n";

  struct Path {
    std::string what;
    std::function<void()> change;
    std::function<bool()> stays;
  };
  const std::vector<Path> paths = {
      {"nothing changed here", [] {}, [] { return true; }},
      {"a note added by a script",
       [&] {
         run("this.addAnnot({type: 'Text', page: 0, name: 'cyScript', rect: [100, 100, 120, "
             "120], author: 'Cy Dunn <cy@example.org>', contents: 'by script'});");
       },
       [&] { return contents("cyScript") == "by script"; }},
      {"a note changed by a script",
       [&] { run("this.getAnnot(0, 'cyFirst').contents = 'changed by script';"); },
       [&] { return contents("cyFirst") == "changed by script"; }},
      {"a square drawn in the window",
       [&] {
         ASSERT_TRUE(viewer_.WaitUntilDrawn());
         QAction* tool = viewer_.window().findChild<QAction*>(QStringLiteral("Vidadi:Tool:Square"));
         ASSERT_NE(tool, nullptr);
         tool->trigger();
         undrawn = count();
         viewer_.Drag(device(100, 500), device(200, 420));
       },
       [&] { return count() == undrawn + 1; }},
      {"the drawing undone", [&] { viewer_.Command("Undo"); }, [&] { return count() == undrawn; }},
      {"a note brought in from a file",
       [&] { run("this.importComments('" + returned.string() + "');"); },
       [&] { return contents("cyImported") == "imported"; }},
      {"the user's published note deleted by a script",
       [&] { run("this.getAnnot(0, 'cyFirst').destroy();"); },
       [&] { return find("cyFirst") == nullptr; }},
  };
  std::string ann = Bytes(review_ / "ann.at.example.org.xml");
  const std::size_t date = ann.find(" date=\"D:") + 1;  // not the creation date
  ASSERT_NE(date, 0u) << ann;
  int year = 2030;
  for (const Path& path : paths) {
    path.change();
    ASSERT_TRUE(path.stays()) << path.what << ": the change was not made\n" << picture();
    // Ann changes her note meanwhile: a later date and a new text.
    ann.replace(date + 8, 4, std::to_string(year++));
    std::ofstream(review_ / "ann.at.example.org.xml", std::ios::binary) << ann;
    ASSERT_TRUE(check(0, 1)) << path.what << ": " << store.updatedCount() << " changed";
    ASSERT_TRUE(shared->OnBezelClicked());
    EXPECT_TRUE(path.stays()) << path.what << ": the check undid it\n" << picture();
    if (path.what == "nothing changed here") {
      EXPECT_LT(store.lastCompared(), 3u) << "a check with nothing changed here compared all";
    }
    const std::string after = picture();
    store.ForgetComparedDocument();
    store.Sync(false, true);
    EXPECT_EQ(picture(), after) << path.what << ": comparing every comment changed more";
  }
  // The user's changes are left unpublished: the driver closes the window without asking.
}

}  // namespace
}  // namespace vidadi
