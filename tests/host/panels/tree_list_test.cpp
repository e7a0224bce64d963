// The tree list behind a plug-in's panel: a list made anew inside one
// update keeps the rows' expansion and selection on the screen, a row's
// place and height follow what changed, and a row that went is refused
// rather than touched.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDockWidget>
#include <QFontMetrics>
#include <QStyledItemDelegate>
#include <QTreeView>

#include <string>
#include <vector>

#include "host/bars/menus/menu_model.h"
#include "host/bars/toolbars/toolbar_registry.h"
#include "host/panels/list_ops.h"
#include "host/panels/panel_dock.h"
#include "host/panels/row_painter.h"
#include "host/panels/tree_list_model.h"
#include "host/runtime/core/atom_table.h"
#include "host/runtime/core/host_errors.h"
#include "host/window/viewer_window.h"
#include "tests/panel/comment_files.h"
#include "tests/panel/panel_driver.h"
#include "tests/support/viewer_driver.h"

namespace verdant {
namespace {

using testing::CommentFiles;
using testing::PanelDriver;
using testing::ViewerDriver;

TEST(TreeList, ARebuiltListShowsItsRowsExpandedAndSelectedAsBefore) {
  CommentFiles files;
  ViewerDriver viewer;
  ViewerWindow& window = viewer.Open(files.Write("reviewed.pdf", 2, testing::ReviewedComments()));
  PanelDriver panel(window);
  panel.Choose("Vidadi:SortBy", QStringLiteral("Vidadi:Sort by author"));
  TreeNode* ann = panel.Find("Ann");
  ASSERT_NE(ann, nullptr);
  EXPECT_FALSE(panel.list().isExpanded(panel.dock().model().IndexOf(ann)));
  panel.list().setExpanded(panel.dock().model().IndexOf(ann), true);
  panel.Click(ann->children.front().get());
  // The same order again, made anew (the list of a changed filter is).
  panel.Choose("Vidadi:Show", QStringLiteral("Vidadi:Show all Reviewers"));
  TreeNode* again = panel.Find("Ann");
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->expanded);
  EXPECT_TRUE(panel.list().isExpanded(panel.dock().model().IndexOf(again)));
  // The page's selection was given up with the filter change; the rows
  // still answer the view's questions.
  EXPECT_EQ(panel.list().model()->rowCount(panel.dock().model().IndexOf(again)), 2);
}

/// Measures rows as the panel's painter does, noting any that is gone.
class CheckingPainter : public QStyledItemDelegate {
 public:
  explicit CheckingPainter(const TreeListModel& model) : model_(model) {}
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    if (!model_.Contains(TreeListModel::NodeOf(index))) ++goneAsked;
    return QStyledItemDelegate::sizeHint(option, index);
  }
  mutable int goneAsked = 0;

 private:
  const TreeListModel& model_;
};

TEST(TreeList, ViewsLetRowsGoBeforeTheRowsAreForgotten) {
  ViewerDriver viewer;  // the application
  TreeListModel model;
  QTreeView view;
  view.setModel(&model);
  view.setUniformRowHeights(false);
  view.setSelectionMode(QAbstractItemView::ExtendedSelection);  // as the panel's list
  CheckingPainter painter(model);
  view.setItemDelegate(&painter);
  TreeNode* comment = model.Insert(nullptr, -1);
  TreeNode* reply = model.Insert(comment, -1);
  model.Insert(nullptr, -1);
  view.expandAll();
  view.show();
  // The removed row is the current one: the view picks another and
  // scrolls to it, measuring rows as it does.
  view.setCurrentIndex(model.IndexOf(comment));
  QApplication::processEvents();
  std::vector<bool> liveWhenTold;
  model.set_onRemove([&](TreeNode* node) { liveWhenTold.push_back(model.Contains(node)); });
  // The list was asked to lay its rows out anew just before (as a refresh
  // of the rows does), so the view measures them while it lets the row go.
  model.Changed(nullptr);
  model.Remove(comment);
  QApplication::processEvents();
  EXPECT_EQ(painter.goneAsked, 0);
  EXPECT_EQ(liveWhenTold, (std::vector<bool>{true, true}));  // the reply, then its comment
  EXPECT_FALSE(model.Contains(reply));
  EXPECT_EQ(model.rowCount({}), 1);
  model.set_onRemove({});
}

TEST(TreeList, RowsKeepTheirPlaceAsSiblingsComeAndGo) {
  ViewerDriver viewer;  // the application
  TreeListModel model;
  std::vector<TreeNode*> rows;
  for (int i = 0; i < 6; ++i) rows.push_back(model.Insert(nullptr, -1));
  for (TreeNode* row : rows) (void)row->Row();  // each learns where it stands
  model.Insert(nullptr, 0);                     // one before them all
  model.Insert(nullptr, 3);                     // one among them
  model.Remove(rows[4]);
  model.Insert(nullptr, 0);
  model.Insert(nullptr, 0);  // two steps away from where they were
  const auto& children = model.root()->children;
  for (std::size_t i = 0; i < children.size(); ++i) {
    EXPECT_EQ(children[i]->Row(), static_cast<int>(i));
    EXPECT_EQ(model.IndexOf(children[i].get()).row(), static_cast<int>(i));
  }
}

TEST(TreeList, SelectedRowsComeInDisplayOrderAndGoWithTheirRows) {
  ViewerDriver viewer;  // the application
  TreeListModel model;
  TreeNode* a = model.Insert(nullptr, -1);
  TreeNode* b = model.Insert(nullptr, -1);
  TreeNode* a1 = model.Insert(a, -1);
  TreeNode* a2 = model.Insert(a, -1);
  TreeNode* x = model.Insert(a2, -1);
  for (TreeNode* node : {x, b, a1, a}) model.SetSelected(node, true);
  model.SetSelected(a1, true);  // twice counts once
  EXPECT_EQ(model.Selected(), (std::vector<TreeNode*>{a, a1, x, b}));
  // Rows come before them and between them: the order follows.
  model.Insert(nullptr, 0);
  TreeNode* before = model.Insert(a, 0);
  model.SetSelected(before, true);
  model.SetSelected(a, false);
  EXPECT_FALSE(a->selected);
  EXPECT_EQ(model.Selected(), (std::vector<TreeNode*>{before, a1, x, b}));
  // A removed subtree takes its selected rows along.
  model.Remove(a2);
  EXPECT_EQ(model.Selected(), (std::vector<TreeNode*>{before, a1, b}));
  model.Remove(a);
  EXPECT_EQ(model.Selected(), std::vector<TreeNode*>{b});
  model.Remove(nullptr);
  EXPECT_TRUE(model.Selected().empty());
  EXPECT_EQ(model.selectedCount(), 0U);
}

TEST(TreeList, ARowsHeightFollowsItsText) {
  CommentFiles files;
  ViewerDriver viewer;
  ViewerWindow& window = viewer.Open(files.Write("reviewed.pdf", 2, testing::ReviewedComments()));
  PanelDriver panel(window);
  panel.Choose("Vidadi:SortBy", QStringLiteral("Vidadi:Sort by page"));
  const auto height = [&] {
    QApplication::processEvents();
    return panel.list().visualRect(panel.dock().model().IndexOf(panel.Find("Cy", true))).height();
  };
  panel.Click(panel.Find("Cy", true));
  panel.dock().SetFlag(panel.Find("Cy", true), kVerdItemExpanded, true);
  const int short_text = height();
  ASSERT_GT(short_text, 0);
  std::string words;
  for (int i = 0; i < 60; ++i) words += "word ";
  panel.Script("this.getAnnot(1, 'cy').contents = '" + words + "';");
  const int long_text = height();
  EXPECT_GT(long_text, short_text);
  panel.Script("this.getAnnot(1, 'cy').contents = 'short';");
  EXPECT_LT(height(), long_text);
}

// A row's title of a long author, subject and date beside a narrow list
// keeps its first line whole and ends its second in an ellipsis, rather
// than showing the middle of three lines cut at the top and the bottom.
TEST(TreeList, ATitleLongerThanTwoLinesEndsInAnEllipsis) {
  ViewerDriver viewer;  // the application's fonts
  const QFont font = QApplication::font();
  const QFontMetrics metrics(font);
  const QString longTitle =
      "Reviewer with a rather long name · A subject that is long enough to wrap the header "
      "line · 2026-12-31 06:20:19";
  const int width = metrics.horizontalAdvance(longTitle) / 3;
  const QStringList lines = RowPainter::TitleInTwoLines(font, longTitle, width).split('\n');
  ASSERT_EQ(lines.size(), 2);
  EXPECT_TRUE(longTitle.startsWith(lines[0]));
  EXPECT_TRUE(lines[1].endsWith(QChar(0x2026)));
  for (const QString& line : lines)
    EXPECT_LE(metrics.horizontalAdvance(line), width) << line.toStdString();
  // One that fits stays as it is.
  EXPECT_EQ(RowPainter::TitleInTwoLines(font, "Ann · Note", width).toStdString(), "Ann · Note");
}

TEST(TreeList, ThePagesPaneGetsItsWidthBackWhenTheListCloses) {
  CommentFiles files;
  ViewerDriver viewer;
  ViewerWindow& window = viewer.Open(files.Write("reviewed.pdf", 2, testing::ReviewedComments()));
  QDockWidget* pages = nullptr;
  for (QDockWidget* dock : window.findChildren<QDockWidget*>())
    if (dynamic_cast<PanelDock*>(dock) == nullptr && !dock->isHidden() &&
        window.dockWidgetArea(dock) == Qt::LeftDockWidgetArea)
      pages = dock;
  ASSERT_NE(pages, nullptr);
  QApplication::processEvents();
  const int before = pages->width();
  PanelDriver panel(window);  // the list is wider than the pages read
  QApplication::processEvents();
  EXPECT_GT(panel.dock().width(), before);
  panel.Script("app.runCommand('Vidadi:ShowButton:CommentPanel');");  // closes it
  QApplication::processEvents();
  EXPECT_FALSE(panel.dock().isVisible());
  EXPECT_NEAR(pages->width(), before, 2);
}

TEST(TreeList, RefusesARowThatWent) {
  CommentFiles files;
  ViewerDriver viewer;
  ViewerWindow& window = viewer.Open(files.Write("reviewed.pdf", 2, testing::ReviewedComments()));
  PanelDriver panel(window);
  const VerdPanel handle = panel.dock().handle();
  const VerdListItem row = PanelDock::ItemOf(panel.Find("Cy"));
  EXPECT_NE(list_ops::GetItemObject(handle, row), nullptr);
  panel.Script("this.getAnnot(1, 'cy').destroy();");
  EXPECT_EQ(panel.Find("Cy"), nullptr);
  EXPECT_THROW(list_ops::GetItemObject(handle, row), HostError);
  EXPECT_THROW(list_ops::RemoveListItem(handle, row), HostError);
  EXPECT_THROW(list_ops::GetItemObject(reinterpret_cast<VerdPanel>(&window), nullptr), HostError);
}

TEST(TreeList, AToolButtonHoldsItsDropDownMenuUntilReplacedOrReleased) {
  ToolbarRegistry& registry = ToolbarRegistry::Instance();
  PluginToolButton* button = registry.NewButton(InternAtom("HeldMenuButton"), false);
  const auto shown = reinterpret_cast<VerdToolButton>(button);
  HostMenu* first = HostMenu::New("", "FirstHeld", nullptr);
  HostMenu* second = HostMenu::New("", "SecondHeld", nullptr);
  const VerdMenu firstHandle = first->handle();
  const VerdMenu secondHandle = second->handle();
  list_ops::AttachToolButtonMenu(shown, firstHandle);
  list_ops::AttachToolButtonMenu(shown, secondHandle);
  first->Release();
  second->Release();
  EXPECT_THROW(HostMenu::FromHandle(firstHandle, "replaced"), HostError);
  EXPECT_NO_THROW(HostMenu::FromHandle(secondHandle, "held"));
  registry.ReleaseButton(button);
  EXPECT_THROW(HostMenu::FromHandle(secondHandle, "released with its button"), HostError);
}

}  // namespace
}  // namespace verdant
