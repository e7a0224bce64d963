// The comments panel in the real window: the list follows what happens to
// the comments, groups them in every sort order, filters them through Show,
// answers a comment in place, survives a circle of replies, and Find finds
// a comment by its text.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeView>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "host/panels/panel_dock.h"
#include "host/panels/tree_list_model.h"
#include "host/runtime/alerts/rich_alert_ops.h"
#include "host/viewer/find/find_bar.h"
#include "host/window/viewer_window.h"
#include "tests/panel/comment_files.h"
#include "tests/panel/panel_driver.h"
#include "tests/support/viewer_driver.h"

namespace verdant {
namespace {

using testing::CommentFiles;
using testing::PanelDriver;
using testing::ViewerDriver;

/// The author at the start of each comment row.
std::vector<std::string> Authors(const PanelDriver& panel) {
  std::vector<std::string> authors;
  for (const std::string& row : panel.CommentRows())
    authors.push_back(row.substr(0, row.find(' ')));
  return authors;
}

/// The rows that are no comments (group headers and messages).
std::vector<std::string> Headers(const PanelDriver& panel) {
  std::vector<std::string> all = panel.Rows();
  std::vector<std::string> comments = panel.CommentRows();
  std::vector<std::string> headers;
  for (const std::string& row : all) {
    const auto start = row.find_first_not_of(' ');
    const std::string text = row.substr(start == std::string::npos ? 0 : start);
    if (std::find(comments.begin(), comments.end(), text) == comments.end())
      headers.push_back(text);
  }
  return headers;
}

TEST(CommentsPanel, FollowsCommentsMadeChangedAndDeleted) {
  CommentFiles files;
  ViewerDriver viewer;
  ViewerWindow& window = viewer.Open(files.Write("empty.pdf", 1, {}));
  PanelDriver panel(window);
  EXPECT_EQ(panel.Rows(), std::vector<std::string>{"This document has no comments."});

  panel.Script(
      "var a = this.addAnnot({type: 'Square', page: 0, rect: [100, 100, 200, 200],"
      " author: 'Dee', contents: 'first'});");
  EXPECT_EQ(Authors(panel), std::vector<std::string>{"Dee"});
  EXPECT_EQ(Headers(panel), std::vector<std::string>{"Page 1"});
  TreeNode* header = panel.Find("Page 1");

  // A second comment goes into the list where it belongs, higher first;
  // the list is not made again.
  panel.Script(
      "var b = this.addAnnot({type: 'Circle', page: 0, rect: [300, 500, 400, 600],"
      " author: 'Eve', contents: 'second'});");
  EXPECT_EQ(Authors(panel), (std::vector<std::string>{"Eve", "Dee"}));
  EXPECT_EQ(panel.Find("Page 1"), header);

  panel.Script("a.contents = 'edited';");
  EXPECT_EQ(panel.DetailOf("Dee"), "edited");
  panel.Script("a.rect = [100, 650, 200, 750];");
  EXPECT_EQ(Authors(panel), (std::vector<std::string>{"Dee", "Eve"}));

  panel.Script("b.destroy(); a.destroy();");
  EXPECT_EQ(panel.Rows(), std::vector<std::string>{"This document has no comments."});
}

TEST(CommentsPanel, GroupsByEverySortOrder) {
  CommentFiles files;
  ViewerDriver viewer;
  ViewerWindow& window = viewer.Open(files.Write("reviewed.pdf", 2, testing::ReviewedComments()));
  PanelDriver panel(window);
  struct Case {
    const char* item;
    std::vector<std::string> headers;
    std::vector<std::string> authors;  // comments in display order, replies under theirs
  };
  const Case cases[] = {
      {"Vidadi:Sort by author", {"Ann", "Bob", "Cy"}, {"Ann", "Ann", "Bob", "Cy", "Bob"}},
      {"Vidadi:Sort by date", {}, {"Ann", "Bob", "Ann", "Cy", "Bob"}},
      {"Vidadi:Sort by color", {"", "", "", ""}, {"Cy", "Bob", "Ann", "Bob", "Ann"}},
      {"Vidadi:Sort by page", {"Page 1", "Page 2"}, {"Ann", "Bob", "Ann", "Cy", "Bob"}},
  };
  for (const Case& one : cases) {
    SCOPED_TRACE(one.item);
    panel.Choose("Vidadi:SortBy", QString::fromUtf8(one.item));
    EXPECT_EQ(Authors(panel), one.authors);
    if (!one.headers.empty()) {
      EXPECT_EQ(Headers(panel), one.headers);
    }
  }
  // By date: one header per day, the newest day first.
  panel.Choose("Vidadi:SortBy", QStringLiteral("Vidadi:Sort by date"));
  EXPECT_EQ(Headers(panel).size(), 3u);
  // By type: a header per type, each over comments of that type only. The
  // notice of the new order says nothing of hidden comments.
  std::vector<std::string> notices;
  SetRichAlertPresenter([&](RichAlertRequest& request) -> std::optional<int> {
    notices.push_back(request.title + " / " + request.message);
    return 0;
  });
  panel.Choose("Vidadi:SortBy", QStringLiteral("Vidadi:Sort by type"));
  SetRichAlertPresenter(nullptr);
  EXPECT_EQ(notices,
            (std::vector<std::string>{"Comments List / How the Comments List shows comments"}));
  const std::vector<std::string> types = Headers(panel);
  EXPECT_EQ(types.size(), 3u);
  EXPECT_TRUE(std::is_sorted(types.begin(), types.end()));
  // Cy's note and its reply stay together under the note's type.
  const std::vector<std::string> authors = Authors(panel);
  const auto cy = std::find(authors.begin(), authors.end(), "Cy");
  ASSERT_NE(cy, authors.end());
  ASSERT_NE(cy + 1, authors.end());
  EXPECT_EQ(*(cy + 1), "Bob");
  TreeNode* note = panel.Find("Cy");
  ASSERT_NE(note, nullptr);
  ASSERT_EQ(note->children.size(), 1u);
}

TEST(CommentsPanel, AListOpenedLaterStartsInTheOrderLastChosen) {
  CommentFiles files;
  ViewerDriver viewer;
  ViewerWindow& first = viewer.Open(files.Write("reviewed.pdf", 2, testing::ReviewedComments()));
  PanelDriver panel(first);
  SetRichAlertPresenter([](RichAlertRequest&) -> std::optional<int> { return 0; });
  panel.Choose("Vidadi:SortBy", QStringLiteral("Vidadi:Sort by author"));
  ViewerWindow& second = viewer.Open(files.Write("again.pdf", 2, testing::ReviewedComments()));
  PanelDriver later(second);
  EXPECT_EQ(Headers(later), (std::vector<std::string>{"Ann", "Bob", "Cy"}));
  later.Choose("Vidadi:SortBy", QStringLiteral("Vidadi:Sort by page"));
  SetRichAlertPresenter(nullptr);
}

TEST(CommentsPanel, ShowsOneReviewerThroughTheShowMenu) {
  CommentFiles files;
  ViewerDriver viewer;
  ViewerWindow& window = viewer.Open(files.Write("reviewed.pdf", 2, testing::ReviewedComments()));
  PanelDriver panel(window);
  panel.Choose("Vidadi:Show", QStringLiteral("Ann"));
  EXPECT_EQ(Authors(panel), (std::vector<std::string>{"Ann", "Ann"}));
  EXPECT_EQ(panel.Rows().front(), "Some comments are hidden by the Show settings.");
  panel.Choose("Vidadi:Show", QStringLiteral("Vidadi:Show all Reviewers"));
  EXPECT_EQ(Authors(panel).size(), 5u);
  EXPECT_NE(panel.Rows().front(), "Some comments are hidden by the Show settings.");
}

TEST(CommentsPanel, RepliesInPlace) {
  CommentFiles files;
  ViewerDriver viewer;
  ViewerWindow& window = viewer.Open(files.Write("reviewed.pdf", 2, testing::ReviewedComments()));
  PanelDriver panel(window);
  TreeNode* note = panel.Find("Cy");
  panel.Click(note);
  ASSERT_TRUE(note->selected);
  panel.Button("Vidadi:Reply");
  auto* editor = panel.list().viewport()->findChild<QPlainTextEdit*>(QStringLiteral("panelEditor"));
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(editor->isVisible());
  viewer.TypeInto(editor, QStringLiteral("Thanks, done"));
  QTest::keyClick(editor, Qt::Key_Return);
  ASSERT_TRUE(QTest::qWaitFor([&] {
    for (const auto& child : note->children)
      if (panel.dock().record().GetItemDetail(
              panel.dock().handle(), PanelDock::ItemOf(child.get())) == std::string("Thanks, done"))
        return true;
    return false;
  }));
  EXPECT_EQ(note->children.size(), 2u);
}

TEST(CommentsPanel, DeletesAThreadFromTheListAndUndoBringsItBack) {
  CommentFiles files;
  ViewerDriver viewer;
  ViewerWindow& window = viewer.Open(files.Write("reviewed.pdf", 2, testing::ReviewedComments()));
  PanelDriver panel(window);
  // Cy's note has Bob's reply under it. The list lets the rows go while it
  // picks a new current row, and must not ask the gone rows what they show.
  panel.Click(panel.Find("Cy"));
  panel.Button("Vidadi:Delete");
  QApplication::processEvents();
  EXPECT_EQ(panel.Find("Cy", true), nullptr);
  EXPECT_EQ(panel.CommentRows().size(), 3u);
  EXPECT_TRUE(viewer.failures().empty()) << viewer.failures().front().toStdString();

  viewer.Command("Undo");
  ASSERT_NE(panel.Find("Cy", true), nullptr);
  EXPECT_EQ(panel.Find("Cy", true)->children.size(), 1u);
  EXPECT_TRUE(viewer.failures().empty()) << viewer.failures().front().toStdString();
}

TEST(CommentsPanel, OffersReplyForTheKindsThatTakeReplies) {
  CommentFiles files;
  ViewerDriver viewer;
  ViewerWindow& window = viewer.Open(files.Write("empty.pdf", 1, {}));
  PanelDriver panel(window);
  // Text boxes, callouts, typewriter text, attachments and sounds take no
  // replies; every other kind does.
  struct Kind {
    const char* author;
    const char* made;
    bool replies;
  };
  const Kind kinds[] = {
      {"Note", "type: 'Text', rect: [100, 700, 120, 720]", true},
      {"Square", "type: 'Square', rect: [100, 500, 200, 600]", true},
      {"Cloud",
       "type: 'Polygon', intent: 'PolygonCloud', vertices: [[300,300],[400,300],[350,200]]", true},
      {"Polygon", "type: 'Polygon', vertices: [[300,100],[400,100],[350,50]]", true},
      {"Line", "type: 'Line', points: [[100,100],[200,150]]", true},
      {"Ink", "type: 'Ink', gestures: [[[100,200],[150,250],[200,200]]]", true},
      {"Stamp", "type: 'Stamp', rect: [300, 500, 400, 550]", true},
      {"Highlight", "type: 'Highlight', quads: [[100,760,200,760,100,740,200,740]]", true},
      {"Box", "type: 'FreeText', rect: [300, 600, 450, 640]", false},
      {"Callout", "type: 'FreeText', intent: 'FreeTextCallout', rect: [300, 650, 450, 690]", false},
      {"Typewriter", "type: 'FreeText', intent: 'FreeTextTypewriter', rect: [50, 50, 200, 70]",
       false},
  };
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.author);
    panel.Script(std::string("this.addAnnot({page: 0, author: '") + kind.author + "', " +
                 kind.made + "});");
    ASSERT_NE(panel.Find(kind.author, true), nullptr);
    panel.Click(panel.Find(kind.author, true));
    panel.dock().RefreshToolbar();
    QAction* reply = panel.dock().toolbar()->findChild<QAction*>(QStringLiteral("Vidadi:Reply"));
    ASSERT_NE(reply, nullptr);
    EXPECT_EQ(reply->isEnabled(), kind.replies);
  }
  // By type, each kind is named as its tool names it: a cloud is no
  // polygon, a callout or typewriter text no text box.
  panel.Choose("Vidadi:SortBy", QStringLiteral("Vidadi:Sort by type"));
  std::vector<std::string> types = Headers(panel);
  std::sort(types.begin(), types.end());
  EXPECT_EQ(types, (std::vector<std::string>{"Callout", "Cloud", "Highlight", "Line", "Pencil",
                                             "Polygon", "Rectangle", "Stamp", "Sticky Note",
                                             "Text Box", "Typewriter"}));
  // And shown with its tool's icon.
  const auto icon = [&](const char* author) {
    const VerdPanelRecord& record = panel.dock().record();
    return record.GetItemIcon(panel.dock().handle(),
                              verdant::PanelDock::ItemOf(panel.Find(author, true)));
  };
  EXPECT_NE(icon("Cloud"), icon("Polygon"));
  EXPECT_NE(icon("Callout"), icon("Box"));
  panel.Choose("Vidadi:SortBy", QStringLiteral("Vidadi:Sort by page"));
}

TEST(CommentsPanel, KeepsWhatWasTypedWhenTheRowGoesMeanwhile) {
  CommentFiles files;
  ViewerDriver viewer;
  ViewerWindow& window = viewer.Open(files.Write("reviewed.pdf", 2, testing::ReviewedComments()));
  PanelDriver panel(window);
  // A click on the one selected comment opens its text.
  panel.Click(panel.Find("Cy"));
  panel.Click(panel.Find("Cy"));
  auto* editor = panel.list().viewport()->findChild<QPlainTextEdit*>(QStringLiteral("panelEditor"));
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(editor->isVisible());
  EXPECT_EQ(editor->toPlainText(), QStringLiteral("yellow note"));
  viewer.TypeInto(editor, QStringLiteral(", seen"));
  // The list is made anew while the editor is open: its row goes.
  panel.Choose("Vidadi:SortBy", QStringLiteral("Vidadi:Sort by author"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return panel.DetailOf("Cy") == "yellow note, seen"; }))
      << panel.DetailOf("Cy");
}

TEST(CommentsPanel, ListsACircleOfRepliesAtTheTop) {
  CommentFiles files;
  ViewerDriver viewer;
  // "one" answers "two" and "two" answers "one"; "three" answers "one".
  const std::string path = files.Write(
      "circle.pdf", 1,
      {{0, "<< /Type /Annot /Subtype /Text /Rect [100 600 120 620] /T (One) /NM (one) >>", 1},
       {0, "<< /Type /Annot /Subtype /Text /Rect [200 600 220 620] /T (Two) /NM (two) >>", 0},
       {0, "<< /Type /Annot /Subtype /Text /Rect [300 600 320 620] /T (Three) /NM (three) >>", 0}});
  ViewerWindow& window = viewer.Open(path);
  PanelDriver panel(window);
  std::vector<std::string> authors = Authors(panel);
  std::sort(authors.begin(), authors.end());
  EXPECT_EQ(authors, (std::vector<std::string>{"One", "Three", "Two"}));
  // The circle's comments stand in their group; the reply that only
  // answers one of them is threaded under it.
  EXPECT_EQ(panel.Find("One")->Depth(), 1);
  EXPECT_EQ(panel.Find("Two")->Depth(), 1);
  EXPECT_EQ(panel.Find("Three")->parent, panel.Find("One"));
}

TEST(CommentsPanel, FindFindsACommentByItsText) {
  CommentFiles files;
  ViewerDriver viewer;
  ViewerWindow& window = viewer.Open(files.Write("reviewed.pdf", 2, testing::ReviewedComments()));
  PanelDriver panel(window);
  viewer.Keys(QKeySequence::Find);
  FindBar& find = *window.findBar();
  ASSERT_TRUE(find.isVisible());
  viewer.TypeInto(find.field(), QStringLiteral("YELLOW"));
  QTest::keyClick(find.field(), Qt::Key_Return);
  EXPECT_EQ(find.matches().size(), 1u);
  // The comment found is the page's selection, and so the list's.
  EXPECT_TRUE(QTest::qWaitFor([&] { return panel.Find("Cy")->selected; }));
  find.field()->setText(QStringLiteral("nothing like it"));
  QTest::keyClick(find.field(), Qt::Key_Return);
  EXPECT_TRUE(find.matches().empty());
}

TEST(CommentsPanel, FindScrollsTheListToTheCommentFound) {
  CommentFiles files;
  ViewerDriver viewer;
  // More notes than the list shows at once; the one to find is the last.
  std::vector<testing::CommentEntry> notes;
  for (int i = 0; i < 40; ++i)
    notes.push_back(
        {0, "<< /Type /Annot /Subtype /Text /Rect [100 " + std::to_string(740 - 15 * i) + " 120 " +
                std::to_string(755 - 15 * i) + "] /T (N" + std::to_string(i) + ") /Contents (" +
                (i == 39 ? std::string("needle") : "hay " + std::to_string(i)) + ") >>"});
  ViewerWindow& window = viewer.Open(files.Write("many.pdf", 1, notes));
  PanelDriver panel(window);
  viewer.Keys(QKeySequence::Find);
  FindBar& find = *window.findBar();
  viewer.TypeInto(find.field(), QStringLiteral("needle"));
  QTest::keyClick(find.field(), Qt::Key_Return);
  TreeNode* found = panel.Find("N39", true);
  ASSERT_NE(found, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return found->selected; }));
  const QRect shown = panel.list().visualRect(panel.dock().model().IndexOf(found));
  EXPECT_TRUE(panel.list().viewport()->rect().intersects(shown))
      << shown.y() << " of " << panel.list().viewport()->height();
}

}  // namespace
}  // namespace verdant
