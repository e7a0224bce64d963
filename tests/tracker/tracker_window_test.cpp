// The tracker window in the real host, over the real synchronizer and feeds
// that Apache serves: feeds and their articles in the tree with kept unread
// counts, a feed that fails at the end, hostile feed text made harmless in
// the pane, marking a whole feed read with one notice, and the window's
// private folder gone with it. Counts follow the rows shown (hidden items
// do not count), a subscription list shows its feeds and groups, and the
// files items carry are no subscriptions.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QApplication>
#include <QLabel>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "review/workflow/workflow_mgr.h"
#include "sync/manager/resource_manager.h"
#include "sync/wire/sync_folder.h"
#include "tests/e2e/program_run.h"
#include "tests/support/apache_server.h"
#include "tests/support/live_host.h"
#include "tests/support/peer_required.h"
#include "tests/tracker/tracker_window_fixture.h"
#include "tracker/data/tracker_data.h"
#include "tracker/feedui/feed_ui_registry.h"
#include "tracker/views/tracker_views.h"
#include "tracker/window/tracker_module.h"
#include "tracker/window/tracker_records.h"
#include "tracker/window/vx_tracker.h"

namespace vidadi {
namespace {

namespace fs = std::filesystem;

// Puts both arguments into the XML as they stand, with no escaping. Items must therefore be
// finished elements, and a title holding markup must arrive with its entities already written.
std::string Feed(const std::string& title, const std::string& items) {
  return "<?xml version='1.0' encoding='utf-8'?><rss version='2.0'><channel><title>" + title +
         "</title><link>http://example.org/</link><description>d</description>" + items +
         "</channel></rss>";
}

// The guid serves twice, as the item's identity and as the tail of its link. The tests later find
// the article's row under the feed's URL, a '#' and this guid, as in good + "#g1". The description
// is not escaped here, so markup in it has to come as entities.
std::string Item(const std::string& guid, const std::string& title,
                 const std::string& description) {
  return "<item><guid>" + guid + "</guid><title>" + title + "</title><link>http://example.org/" +
         guid + "</link><description>" + description + "</description></item>";
}

/// Counts the manager's read notices.
struct ReadNotices : CResourceManager::Observer {
  int count = 0;
  // Counts every notice, whatever the feed, the item or the new state. A test must therefore add
  // the observer only after the selections that set its scene, or their notices are counted too.
  void ItemReadChanged(const std::string&, std::int32_t, bool) override { ++count; }
};

class TrackerWindow : public TrackerWindowFixture {
 protected:
  TrackerWindow() : TrackerWindowFixture("tracker-window") {}
  // The order matters: the base class destroys the resource manager, so the observer has to be
  // taken off before that call. This runs after every test here, also one that never added the
  // observer or stopped at a failed ASSERT, and the manager may be gone already, hence the null
  // check.
  void TearDown() override {
    if (CResourceManager* manager = CResourceManager::Get()) manager->RemoveObserver(&notices_);
    TrackerWindowFixture::TearDown();
  }

  // Finds the row kept under this URL in the tracker's current node map. Gives null while the
  // tracker is closed, has nothing current or has no such row yet, so a PumpUntil condition can
  // call it from the first turn on. The tests look a row up again after a change instead of
  // keeping the pointer.
  CTrackerData* Top(const std::string& url) {
    CVXTracker* tracker = CVXTracker::Get();
    if (tracker == nullptr || tracker->current() == nullptr) return nullptr;
    const auto found = tracker->current()->nodes.find(url);
    return found == tracker->current()->nodes.end() ? nullptr : tracker->ItemOf(found->second);
  }

  // The manager is given this member's address, so it must be removed as observer before the
  // fixture object dies.
  ReadNotices notices_;
};

TEST_F(TrackerWindow, ListsTheReviewsOfTheRecordsWithWhatAReviewerNeeds) {
  // A review recorded by another run of the program, as an invitation's
  // script records it.
  fs::path sample;
  // Keeps the last PDF the folder lists. The order of a directory listing is unspecified, so the
  // test may rely on no particular sample, only on there being one.
  for (const auto& entry : fs::directory_iterator(VIDADI_BUILD_DIR "/share/verdant/sample"))
    if (entry.path().extension() == ".pdf") sample = entry.path();
  ASSERT_FALSE(sample.empty());
  fs::create_directories(home_ / "docs");
  // The copy gets a fixed name, whichever sample was found; the review's row is expected to carry
  // exactly that name as its title.
  fs::copy_file(sample, home_ / "docs" / "budget.pdf", fs::copy_options::overwrite_existing);
  std::ofstream(home_ / "register.js")
      << "Collab.registerReview(this, 'lead@example.org', undefined, "
         "'ana@example.org;ben@example.org');\n";
  const auto run = verdant::e2e::RunProgram(
      verdant::e2e::VerdantProgram(),
      {"--batch", (home_ / "register.js").string(), (home_ / "docs" / "budget.pdf").string()});
  // Checked at once, with the program's error output: had the script failed, the test would
  // otherwise wait its full 20 seconds for a review that was never recorded.
  ASSERT_EQ(run.status, 0) << run.err;
  // The record was made by another process, so this process's registry has to take it in before
  // the tracker opens and looks for reviews.
  CWorkflowMgr::CatchUpWithOtherCopies();

  ASSERT_TRUE(CResourceManager::Get()->EnsureConnected()) << "the synchronizer did not start";
  ASSERT_TRUE(
      tracker_module::ShowTracker("urn://vidadi.example/Verdant/Tracker/ReviewTracker/", true));
  CVXTracker& tracker = *CVXTracker::Get();
  const VXTreeViewSuite& tree = *GetTreeViewSuite();
  VXTreeNode review = nullptr;
  // The review may turn up in either feed, and the first one with a child row wins. A feed whose
  // row exists but is still empty sets `review` back to null and the wait goes on, so `review` is
  // a real row whenever this succeeds.
  ASSERT_TRUE(PumpUntil([&] {
    for (const char* feed : {"MyReviews.rss", "ParticipantReviews.rss"}) {
      CTrackerData* item =
          Top(std::string("urn://vidadi.example/Verdant/Tracker/ReviewTracker/") + feed);
      if (item == nullptr) continue;
      review = tree.GetRelatedNode(tracker.TreeView(), kVXTreeFirstChild, item->node());
      if (review != nullptr) return true;
    }
    return false;
  })) << "the review did not show";
  EXPECT_EQ(tracker.ItemOf(review)->GetTitle(), "budget.pdf");
  tree.SetSelectedNode(tracker.TreeView(), review);
  const std::string shown = tracker.ItemOf(review)->GetFeedUI().ShownText();
  // The script passed both reviewers in one string separated by a semicolon. Each is looked for by
  // itself, next to the kind of review and the two commands the panel offers.
  for (const char* expected : {"budget.pdf", "E-mail review", "ana@example.org", "ben@example.org",
                               "Open the review", "Remove from the tracker"})
    EXPECT_NE(shown.find(expected), std::string::npos) << expected << " in\n" << shown;
}

TEST_F(TrackerWindow, ShowsFeedsWithKeptCountsAndMakesHostileTextHarmless) {
  apache_->WriteFile("good.xml", Feed("Good", Item("g1", "one", "a") + Item("g2", "two", "b") +
                                                  Item("g3", "three", "c")));
  // The markup is escaped once, so reading the XML turns it back into live tags. The title then is
  // literally "<script>alert(1)</script>Title", and the description is HTML with a script, an
  // event handler, a script link and an image from a local path, each of which is checked further
  // down.
  apache_->WriteFile("hostile.xml",
                     Feed("Hostile", Item("h1", "&lt;script&gt;alert(1)&lt;/script&gt;Title",
                                          "&lt;script&gt;document.write('owned')&lt;/"
                                          "script&gt;&lt;p onclick=x&gt;kept text&lt;/p&gt;"
                                          "&lt;a href='javascript:alert(2)'&gt;js&lt;/a&gt;&lt;img "
                                          "src='file:///etc/passwd' alt='pic'&gt;")));
  CResourceManager& manager = *CResourceManager::Get();
  ASSERT_TRUE(manager.EnsureConnected()) << "the synchronizer did not start";
  const std::int32_t root = manager.CreateRootResource(kSubscriptionsURN);
  const std::string good = apache_->Url("/good.xml");
  const std::string hostile = apache_->Url("/hostile.xml");
  const std::string missing = apache_->Url("/missing.xml");
  // No file was written for missing.xml, so Apache has nothing to serve there and this
  // subscription is the one that fails.
  for (const std::string& url : {good, hostile, missing}) manager.AddResource(root, url, 2, 0);

  ASSERT_TRUE(tracker_module::ShowTracker(kSubscriptionsURN, true));
  CVXTracker& tracker = *CVXTracker::Get();
  // A copy of the path, taken while the window is open, because the last check needs it after the
  // tracker object is gone.
  const fs::path folder = tracker.tempFolder();
  struct stat info {};
  ASSERT_EQ(stat(folder.c_str(), &info), 0);
  // The mask drops the file type bits that st_mode also holds, leaving the permissions: 0700 lets
  // the owner in and nobody else.
  EXPECT_EQ(info.st_mode & 0777, 0700u) << "the window's folder is the user's alone";

  // Good is waited for with its full count, since its row can exist before its three articles are
  // in. For the other two a row is enough, and the missing feed will never bring a title of its
  // own.
  ASSERT_TRUE(PumpUntil([&] {
    CTrackerData* item = Top(good);
    return item != nullptr && item->GetTitle() == "Good (3)" && Top(hostile) != nullptr &&
           Top(missing) != nullptr;
  })) << "the feeds did not arrive";
  // The feed that fails is listed last, to be seen and removed.
  const VXTreeViewSuite& tree = *GetTreeViewSuite();
  // Asking for the first child of a null node gives the first top-level row; from there the
  // siblings are followed until none is left.
  VXTreeNode last = tree.GetRelatedNode(tracker.TreeView(), kVXTreeFirstChild, nullptr);
  while (VXTreeNode next = tree.GetRelatedNode(tracker.TreeView(), kVXTreeNextSibling, last))
    last = next;
  EXPECT_EQ(tracker.ItemOf(last)->GetURL(), missing);
  // Dragging: a feed lands beside another feed, never onto one; an article
  // stays in a feed whose panel does not regroup.
  ASSERT_TRUE(tracker.SelectURL(good));
  // DropSelected moves whatever is selected, so each group of drops starts with its own SelectURL:
  // first the feed, then one of its articles.
  EXPECT_TRUE(tracker.DropSelected(kVXTreeDropAfter, Top(hostile)->node(), true));
  EXPECT_FALSE(tracker.DropSelected(kVXTreeDropOnto, Top(hostile)->node(), false));
  ASSERT_TRUE(tracker.SelectURL(good + "#g1"));
  EXPECT_FALSE(tracker.DropSelected(kVXTreeDropAfter, tracker.FindNodeByURL(good + "#g2"), false));
  EXPECT_FALSE(tracker.DropSelected(kVXTreeDropOnto, Top(good)->node(), false));

  // An item whose feed the synchronizer does not hold shows nothing and
  // leaves nothing selected.
  {
    // Article g1 is still selected from the drops above. Without this check, an empty selection
    // afterwards would not show that the orphan cleared it.
    ASSERT_NE(tracker.Selected(), nullptr);
    // Lives only to the end of this block, so the tracker must not hold it as the selection once
    // the call below returns.
    CResourceData orphan(tracker, root, apache_->Url("/never-subscribed.xml"), nullptr);
    EXPECT_FALSE(orphan.IsAvailable());
    tracker.OnSelectionChanged(&orphan, true);
    EXPECT_EQ(tracker.Selected(), nullptr);
    EXPECT_TRUE(Top(good)->IsAvailable());
  }

  // Hostile text: nothing runs, nothing reaches a local file.
  ASSERT_TRUE(tracker.SelectURL(hostile + "#h1"));
  const std::string shown = FeedUIRegistry::Instance().GetDefaultUI().ShownText();
  EXPECT_NE(shown.find("kept text"), std::string::npos) << shown;
  // What the reader sees is plain text, so here the tag's characters must appear. The page read
  // from the folder below is raw HTML, where the same "<script" must not occur, because there it
  // would be a tag.
  EXPECT_NE(shown.find("<script>alert(1)</script>Title"), std::string::npos) << "the title is text";
  // The word stands only inside the description's script, so finding it would mean the script's
  // body was shown as text or had run.
  EXPECT_EQ(shown.find("owned"), std::string::npos) << shown;
  std::string page;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().extension() == ".html") {
      std::ifstream in(entry.path());
      page.assign(std::istreambuf_iterator<char>(in), {});
    }
  EXPECT_EQ(page.find("<script"), std::string::npos) << page;
  EXPECT_EQ(page.find("javascript:"), std::string::npos) << page;
  EXPECT_EQ(page.find("file:"), std::string::npos) << page;
  EXPECT_EQ(page.find("onclick"), std::string::npos) << page;
  // Selecting the article read it: the hostile feed keeps no unread count.
  EXPECT_EQ(Top(hostile)->GetTitle(), "Hostile");

  // Marking all read is one request and one notice, and the count goes.
  manager.AddObserver(&notices_);
  // The observer was added just before, after the selections above had read g1. Two articles are
  // left to mark, yet one notice is expected, because the marking goes out as one request and not
  // per article.
  CRSSFeedUI& ui = Top(good)->GetFeedUI();
  ui.BindFeedItem(good, -1);
  ui.MarkAllItems(true);
  EXPECT_EQ(notices_.count, 1);
  // At zero the title loses its bracket altogether; it does not turn into "Good (0)".
  EXPECT_EQ(Top(good)->GetTitle(), "Good");

  // Closed here so that the folder's removal can be checked. TearDown makes the same call again
  // with the tracker already closed.
  tracker_module::ShowTracker({}, false);
  EXPECT_EQ(CVXTracker::Get(), nullptr);
  EXPECT_FALSE(fs::exists(folder)) << "the window's folder goes with it";
}

TEST_F(TrackerWindow, CountsOnlyShownItemsShowsListedFeedsAndListsNoFilesAsFeeds) {
  // Feed Two: one item hidden by its inbox mark, one carrying a file.
  apache_->WriteFile("file.bin", "abc");
  // Four items, of which t1, t2 and t4 are to be shown, hence three rows and "Two (3)" below. The
  // inbox prefix is declared on its own element because Feed declares no namespaces.
  apache_->WriteFile(
      "two.xml",
      Feed("Two",
           Item("t1", "one", "a") + Item("t2", "two", "b") +
               "<item><guid>t3</guid><title>hidden</title><inbox:hidden "
               "xmlns:inbox='http://vidadi.example/Verdant/RSS/Inbox/'>1</inbox:hidden></item>" +
               "<item><guid>t4</guid><title>file</title><enclosure url='" +
               apache_->Url("/file.bin") +
               "' length='3' type='application/octet-stream'/></item>"));
  apache_->WriteFile("a.xml", Feed("Listed A", Item("a1", "a one", "x")));
  apache_->WriteFile("b.xml", Feed("Listed B", Item("b1", "b one", "y")));
  // Feed A stands directly in the list and feed B inside a group, so the list should get two rows,
  // A and the heading, with B one level deeper.
  apache_->WriteFile("subs.opml",
                     "<?xml version='1.0'?><opml version='1.1'><head><title>Subs"
                     "</title></head><body><outline text='A' type='rss' xmlUrl='" +
                         apache_->Url("/a.xml") +
                         "'/><outline text='Group'><outline text='B' type='rss' "
                         "xmlUrl='" +
                         apache_->Url("/b.xml") + "'/></outline></body></opml>");
  CResourceManager& manager = *CResourceManager::Get();
  ASSERT_TRUE(manager.EnsureConnected()) << "the synchronizer did not start";
  const std::int32_t root = manager.CreateRootResource(kSubscriptionsURN);
  const std::string two = apache_->Url("/two.xml"), subs = apache_->Url("/subs.opml");
  // Only these two are subscribed; a.xml and b.xml can reach the tree through the list alone.
  for (const std::string& url : {two, subs}) manager.AddResource(root, url, 2, 0);

  ASSERT_TRUE(tracker_module::ShowTracker(kSubscriptionsURN, true));
  CVXTracker& tracker = *CVXTracker::Get();
  const VXTreeViewSuite& tree = *GetTreeViewSuite();
  // Titles of the direct children in tree order, without going deeper. A null item gives an empty
  // list, so it can be asked before the row exists.
  const auto childTitles = [&](CTrackerData* item) {
    std::vector<std::string> titles;
    if (item == nullptr) return titles;
    for (VXTreeNode node = tree.GetRelatedNode(tracker.TreeView(), kVXTreeFirstChild, item->node());
         node != nullptr; node = tree.GetRelatedNode(tracker.TreeView(), kVXTreeNextSibling, node))
      titles.push_back(tracker.ItemOf(node)->GetTitle());
    return titles;
  };
  ASSERT_TRUE(PumpUntil([&] {
    CTrackerData* item = Top(two);
    const std::vector<std::string> listed = childTitles(Top(subs));
    return item != nullptr && childTitles(item).size() == 3 && listed.size() == 2 &&
           listed[0] == "Listed A (1)";
  })) << "the feeds did not arrive: "
      << (Top(two) ? Top(two)->GetTitle() : "none") << ", " << childTitles(Top(subs)).size()
      << " below the list";
  EXPECT_EQ(Top(two)->GetTitle(), "Two (3)") << "the hidden item is not counted";
  // Selecting an article reads it, so three selections take the count from 3 to nothing. The
  // hidden t3 is left out, having no row to select.
  for (const char* guid : {"#t1", "#t2", "#t4"}) ASSERT_TRUE(tracker.SelectURL(two + guid)) << guid;
  EXPECT_EQ(Top(two)->GetTitle(), "Two") << "every shown item is read";
  // The list's feeds show, those of a group below its heading.
  EXPECT_EQ(childTitles(Top(subs)), (std::vector<std::string>{"Listed A (1)", "Group"}));
  // The heading is the second row below the list, as the check just above expects: the sibling
  // after "Listed A (1)".
  const VXTreeNode group = tree.GetRelatedNode(
      tracker.TreeView(), kVXTreeNextSibling,
      tree.GetRelatedNode(tracker.TreeView(), kVXTreeFirstChild, Top(subs)->node()));
  ASSERT_TRUE(PumpUntil([&] { return childTitles(tracker.ItemOf(group)).size() == 1; }));
  EXPECT_EQ(childTitles(tracker.ItemOf(group)), (std::vector<std::string>{"Listed B (1)"}));

  // The file the item carries is the feed's, not a subscription.
  ASSERT_TRUE(PumpUntil([&] { return manager.GetId(apache_->Url("/file.bin"), true) != -1; }))
      << "the synchronizer did not take the item's file";
  // Fetched, its three bytes count as a kilobyte, not as none.
  ASSERT_TRUE(tracker.SelectURL(two + "#t4"));
  // Searches the labels of the whole program for one with exactly this text, so it depends on no
  // particular place in the window.
  const auto statusShows = [](const QString& text) {
    for (QWidget* widget : QApplication::allWidgets())
      if (auto* label = qobject_cast<QLabel*>(widget); label != nullptr && label->text() == text)
        return true;
    return false;
  };
  // The status line is refreshed on each turn, since the download may end while the event loop
  // runs.
  EXPECT_TRUE(PumpUntil([&] {
    tracker.UpdateStatusArea();
    return statusShows(QStringLiteral("file.bin: 1 KB, downloaded"));
  })) << "the file's status line";
  std::ofstream(home_ / "feeds.js") << "console.log(JSON.stringify(Net.Subscriptions.feeds));\n";
  fs::path sample;
  for (const auto& entry : fs::directory_iterator(VIDADI_BUILD_DIR "/share/verdant/sample"))
    if (entry.path().extension() == ".pdf") sample = entry.path();
  // The script only prints the subscriptions, so any sample will do as the document and no copy is
  // made.
  const auto run = verdant::e2e::RunProgram(
      verdant::e2e::VerdantProgram(), {"--batch", (home_ / "feeds.js").string(), sample.string()});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find(two), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(apache_->Url("/a.xml")), std::string::npos) << run.out;
  // This means something only because of the wait above: the synchronizer already holds an id for
  // the file, and still it must not be listed among the feeds.
  EXPECT_EQ(run.out.find("file.bin"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace vidadi
