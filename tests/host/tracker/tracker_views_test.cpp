/*
 * Tests the tree view through its function table and the rule by which an HTML page may read
 * files. The fixture starts Qt, makes a body widget and puts a host view in it, and each tree is
 * created under that view's handle. A tree reports back through callbacks that write into a Counts
 * passed as client pointer, so the tests can see how many texts it asked for and which nodes it
 * deleted. Qt has to be running before the first widget is made, and the Counts must live longer
 * than the tree.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QUrl>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/tracker/tracker_suites.h"
#include "host/widgets/host_view.h"
#include "host/widgets/html/html_page_view.h"

namespace verdant::tracker {
namespace {

namespace fs = std::filesystem;

QApplication& App() {
  // Static because QApplication keeps a reference to argc and the argv pointer, which must stay
  // valid as long as it lives.
  static int argc = 1;
  static char name[] = "tracker_views_test";
  static char* argv[] = {name, nullptr};
  // Has to run before the constructor below, which picks the platform. The final 0 keeps a value
  // already in the environment, so a developer can run the tests on a real display.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // Kept to the end of the process: Qt's own statics go before a static one.
  static auto* app = new QApplication(argc, argv);
  return *app;
}

struct Counts {
  int texts = 0;
  std::vector<VXTreeNode> deleted;
};

// The callbacks are plain function pointers made from lambdas without captures, so their state
// comes in through client. SetProcs must therefore be given a Counts pointer along with this
// table.
VXTreeProcs CountingProcs() {
  VXTreeProcs procs{};
  procs.size = sizeof procs;
  procs.text = [](VXTreeNode, void* client) {
    ++static_cast<Counts*>(client)->texts;
    return "row";
  };
  procs.nodeDeleted = [](VXTreeNode node, void* client) {
    static_cast<Counts*>(client)->deleted.push_back(node);
  };
  return procs;
}

class TrackerViews : public testing::Test {
 protected:
  void SetUp() override {
    App();
    body_ = new QWidget;
    body_->resize(300, 400);
    root_ = new widgets::HostView(body_, widgets::ViewKind::kFlip, 0);
  }
  void TearDown() override { delete body_; }

  Counts counts_;  // outlives the tree, which tells it of its nodes as it goes
  QWidget* body_ = nullptr;
  widgets::HostView* root_ = nullptr;
};

TEST_F(TrackerViews, ATreeOfTenThousandNodesAsksOnlyAboutTheRowsItDraws) {
  const VXTreeViewSuite& suite = TreeViewSuite();
  Counts& counts = counts_;
  const VXView tree = suite.Create(root_->handle(), 0);
  const VXTreeProcs procs = CountingProcs();
  suite.SetProcs(tree, &procs, &counts);
  suite.BeginUpdate(tree);
  // Each round adds a top-level node and one child under it, hence 20000 nodes from 10000 rounds.
  for (int i = 0; i < 10000; ++i) {
    VXTreeNode feed = suite.InsertNode(tree, kVXTreeInsertLastChild, nullptr);
    suite.InsertNode(tree, kVXTreeInsertLastChild, feed);
  }
  suite.EndUpdate(tree);
  EXPECT_EQ(suite.NodeCount(tree), 20000);
  // Showing the window and running the event loop makes the tree paint. The body is 400 pixels
  // high, so few rows are visible; the limit of 1000 is generous but far below 20000, and a count
  // above 0 proves that painting took place.
  body_->show();
  QApplication::processEvents();
  EXPECT_GT(counts.texts, 0);
  EXPECT_LT(counts.texts, 1000) << "the tree asked about rows it does not draw";
}

TEST_F(TrackerViews, NodesKeepTheirOrderAndGoChildrenFirst) {
  const VXTreeViewSuite& suite = TreeViewSuite();
  Counts& counts = counts_;
  const VXView tree = suite.Create(root_->handle(), 0);
  const VXTreeProcs procs = CountingProcs();
  suite.SetProcs(tree, &procs, &counts);
  // The last argument depends on the mode: for LastChild it is the parent, with null for the top
  // level, and for After it is the sibling to follow. The result is a, b with child b1, then c.
  VXTreeNode b = suite.InsertNode(tree, kVXTreeInsertLastChild, nullptr);
  VXTreeNode a = suite.InsertNode(tree, kVXTreeInsertFirst, nullptr);
  VXTreeNode c = suite.InsertNode(tree, kVXTreeInsertAfter, b);
  VXTreeNode b1 = suite.InsertNode(tree, kVXTreeInsertLastChild, b);
  EXPECT_EQ(suite.GetRelatedNode(tree, kVXTreeFirstChild, nullptr), a);
  EXPECT_EQ(suite.GetRelatedNode(tree, kVXTreeNextSibling, a), b);
  EXPECT_EQ(suite.GetRelatedNode(tree, kVXTreePreviousSibling, c), b);
  EXPECT_EQ(suite.GetRelatedNode(tree, kVXTreeParent, b1), b);
  EXPECT_EQ(suite.GetRelatedNode(tree, kVXTreeParent, b), nullptr);
  // GetNextNode goes depth first: from b down to its child b1, from there up and on to c, and then
  // null at the end.
  EXPECT_EQ(suite.GetNextNode(tree, b), b1);
  EXPECT_EQ(suite.GetNextNode(tree, b1), c);
  EXPECT_EQ(suite.GetNextNode(tree, c), nullptr);
  suite.RemoveNode(tree, b);
  // The child is reported before its parent, so a client can free its data from the leaves up.
  // RemoveAllNodes then adds a and c, which makes four reports with no node told twice.
  EXPECT_EQ(counts.deleted, (std::vector<VXTreeNode>{b1, b}));
  EXPECT_EQ(suite.GetRelatedNode(tree, kVXTreeNextSibling, a), c);
  suite.RemoveAllNodes(tree);
  EXPECT_EQ(suite.NodeCount(tree), 0);
  EXPECT_EQ(counts.deleted.size(), 4u);
}

// A refresh replaces the selected row inside one update and selects its
// new row before the update ends: the old row is gone, the new one selected.
TEST_F(TrackerViews, ARowSelectedWhileItsTreeIsUpdatedIsSelectedAfterwards) {
  const VXTreeViewSuite& suite = TreeViewSuite();
  Counts& counts = counts_;
  const VXView tree = suite.Create(root_->handle(), 0);
  const VXTreeProcs procs = CountingProcs();
  suite.SetProcs(tree, &procs, &counts);
  const VXTreeNode first = suite.InsertNode(tree, kVXTreeInsertLastChild, nullptr);
  suite.InsertNode(tree, kVXTreeInsertLastChild, first);
  const VXTreeNode feed = suite.InsertNode(tree, kVXTreeInsertLastChild, nullptr);
  suite.InsertNode(tree, kVXTreeInsertLastChild, feed);
  body_->show();
  QApplication::processEvents();
  suite.SetSelectedNode(tree, feed);
  // Without a selection to begin with, the replacement below would prove nothing, so the test
  // stops here if it did not take.
  ASSERT_EQ(suite.GetSelectedNode(tree), feed);

  suite.BeginUpdate(tree);
  suite.RemoveNode(tree, feed);
  const VXTreeNode again = suite.InsertNode(tree, kVXTreeInsertLastChild, nullptr);
  suite.InsertNode(tree, kVXTreeInsertLastChild, again);
  suite.SetSelectedNode(tree, again);
  suite.EndUpdate(tree);
  // Lets work that the tree has queued run first, since a late event could still change the
  // selection.
  QApplication::processEvents();
  EXPECT_EQ(suite.GetSelectedNode(tree), again);
}

TEST_F(TrackerViews, ThePageReadsOnlyFilesInsideItsOwnFolder) {
  // The process id keeps test processes that run at the same time out of each other's folder;
  // remove_all clears what an earlier run with the same id may have left.
  const fs::path base = fs::temp_directory_path() / ("tracker-views-" + std::to_string(getpid()));
  fs::remove_all(base);
  fs::create_directories(base / "page");
  std::ofstream(base / "page" / "main.css") << "body {}";
  std::ofstream(base / "secret.txt") << "secret";
  // By its path the link lies inside the page folder, but its target lies outside. It must be
  // refused, so a comparison of path names alone is not enough.
  fs::create_symlink(base / "secret.txt", base / "page" / "link.css");
  const QString folder = QString::fromStdString(fs::canonical(base / "page").string());
  struct Case {
    QString name;
    bool allowed;
  };
  // Relative names count from the page folder, and file URLs are held to the same limit, with ".."
  // resolved before the comparison. "missing.css" would lie inside the folder but is refused as
  // well, because no such file exists.
  const Case cases[] = {
      {"main.css", true},
      {"../secret.txt", false},
      {"link.css", false},
      {"file://" + folder + "/main.css", true},
      {"file://" + folder + "/../secret.txt", false},
      {"file:///etc/passwd", false},
      {"http://tracker.example/pixel.gif", false},
      {"missing.css", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(widgets::HTMLPageView::MayRead(folder, QUrl(c.name)), c.allowed)
        << c.name.toStdString();
  fs::remove_all(base);
}

}  // namespace
}  // namespace verdant::tracker
