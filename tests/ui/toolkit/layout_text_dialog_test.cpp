// Dialogs of layout text as the host's dialog manager builds them: every
// item type in one dialog, at a small and a large font and in a light and a
// dark palette, with no text cut off; the reader's refusals; sizes beyond
// any screen brought within it. With VERDANT_SHOTS set to a folder, the
// dialogs are also written there as pictures to look at.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QStyleFactory>
#include <QTreeWidget>

#include <cstdlib>
#include <map>
#include <string>

#include "host/runtime/core/host_errors.h"
#include "host/widgets/scriptlayout/layout_builder.h"
#include "host/widgets/scriptlayout/layout_text.h"
#include "host/widgets/toolkit_item.h"
#include "tests/support/viewer_driver.h"

namespace {

using namespace verdant::widgets;

// The tests look items up by these item_id values, which they expect as the widgets' object names,
// so a renamed id breaks the lookups below. Several widths are small for their text, such as 20
// for the long check box and 10 for the wrapped static text: a builder that took them literally
// would fail Cut.
constexpr const char* kEveryItem = R"(dialog(name: 'Every item' , align_children: align_left )
{
view(align_children: align_row )
{
static_text(name: 'Name:' );
edit_text(item_id: 'name' , width: 10 * (20) );
}
view(align_children: align_row )
{
static_text(name: 'A longer label:' );
edit_text(item_id: 'pass' , password: 'true' );
}
edit_text(item_id: 'note' , multiline: 'true' , width: 200 , height: 40 );
edit_text(item_id: 'numb' , numeric: 'true' , width: 40 );
edit_text(item_id: 'pope' , PopupEdit: 'true' );
check_box(item_id: 'chek' , name: 'A check box with a long name' , width: 20 );
cluster(name: 'A cluster' , align_children: align_row )
{
radio(item_id: 'rad1' , name: 'One' , group_id: 'g' );
radio(item_id: 'rad2' , name: 'Two' , group_id: 'g' );
}
list_box(item_id: 'list' , width: 120 , height: 60 );
popup(item_id: 'popu' , width: 10 );
hier_list_box(item_id: 'hier' , width: 120 , height: 60 );
mclv(item_id: 'mclv' , width: 200 , height: 60 );
slider(item_id: 'sldr' );
scroll_bar(item_id: 'scrl' );
progress_bar(item_id: 'prog' , width: (100+string_width(string: 'OK' , font_id: 5)) );
picture(item_id: 'pict' , width: 20 , height: 20 );
link_text(item_id: 'link' , name: 'A link' );
static_text(item_id: 'titl' , name: 'A title' , font_id: 14 );
static_text(item_id: 'wrap' , name: 'A static text of several lines that wraps at its width' , multiline: 'true' , width: 10 );
gap(height: 8 );
button(item_id: 'butn' , name: 'A button' , width: max(10,5) );
ok_cancel_other(other_name: 'Other' );
})";

/// What of an item's text does not fit it, or empty.
std::string Cut(const QWidget& widget) {
  // One pixel of rounding is tolerated: a label that needs 21 in a height of 20 passes, one that
  // needs 22 does not.
  constexpr int kSlack = 1;
  // A label is judged here completely and returns, so the minimum size test at the end does not
  // apply to it. An empty label passes at whatever size it has.
  if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
    if (label->text().isEmpty()) return {};
    // The height a wrapped text needs depends on the width it was given, so it is asked for the
    // present width. Its size hint could assume a different width and so a different number of
    // lines.
    const int needed =
        label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
    if (needed > label->height() + kSlack) return "too low";
    // A wrapping label is not held to its hinted width, because it may break its lines to fit a
    // narrower one.
    if (!label->wordWrap() && label->sizeHint().width() > label->width() + kSlack)
      return "too narrow";
    return {};
  }
  // Check boxes and radio buttons are abstract buttons too, so this covers them as well as push
  // buttons. A button that is wide enough still goes on to the minimum size test.
  if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
    if (!button->text().isEmpty() && button->sizeHint().width() > button->width() + kSlack)
      return "too narrow";
  // An invalid hint means that the widget states no minimum, and comparing with it would say
  // nothing.
  if (widget.minimumSizeHint().isValid() &&
      (widget.width() + kSlack < widget.minimumSizeHint().width() ||
       widget.height() + kSlack < widget.minimumSizeHint().height()))
    return "smaller than it can be";
  return {};
}

// Without a colour group, setColor sets a role for active, inactive and disabled widgets alike, so
// disabled text has the same colour here as enabled text.
QPalette DarkPalette() {
  QPalette dark;
  dark.setColor(QPalette::Window, QColor(0x2d, 0x2d, 0x30));
  dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
  dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
  dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
  dark.setColor(QPalette::Button, QColor(0x3c, 0x3c, 0x40));
  dark.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
  dark.setColor(QPalette::Highlight, QColor(0x2a, 0x7a, 0xe2));
  dark.setColor(QPalette::Link, QColor(0x6a, 0xb0, 0xff));
  return dark;
}

/// An entry's mark as its row's check state role holds it (invalid: none).
QVariant MarkOf(ToolkitItem& item, ListEntry& entry) {
  // Finds the row by the entry's index, so rows and entries must stand in the same order. Whatever
  // is not a list is taken for a tree, so callers pass one of these two.
  if (auto* list = qobject_cast<QListWidget*>(item.widget()))
    return list->item(item.IndexOf(&entry))->data(Qt::CheckStateRole);
  auto* tree = qobject_cast<QTreeWidget*>(item.widget());
  // IndexOf counts within the entry's own level, so a child is reached through its parent's row:
  // child 0 of entry 1 is topLevelItem(1)->child(0). The parent is looked up at the top level,
  // which limits this to two levels.
  QTreeWidgetItem* row =
      entry.parent == nullptr
          ? tree->topLevelItem(item.IndexOf(&entry))
          : tree->topLevelItem(item.IndexOf(entry.parent))->child(item.IndexOf(&entry));
  return row->data(0, Qt::CheckStateRole);
}

class LayoutTextDialogTest : public ::testing::Test {
 protected:
  verdant::testing::ViewerDriver driver_;
};

TEST_F(LayoutTextDialogTest, EveryItemShowsWholeAtEveryFontSizeAndInBothPalettes) {
  const layout::Element layout = layout::ReadLayoutText(kEveryItem);
  // Font and palette belong to the whole application, so both are kept here and put back after the
  // loops for the tests that follow.
  const QFont saved = QApplication::font();
  const QPalette savedPalette = QApplication::palette();
  const char* shots = std::getenv("VERDANT_SHOTS");
  // Builds the one parsed layout four times: 9 pt light, 9 pt dark, 20 pt light and 20 pt dark.
  for (const double points : {9.0, 20.0}) {
    for (const bool dark : {false, true}) {
      QFont font = saved;
      font.setPointSizeF(points);
      // Both are set before the dialog is built, so that sizes measured while building already
      // come from this round's font.
      QApplication::setFont(font);
      QApplication::setPalette(dark ? DarkPalette() : savedPalette);
      auto dialog = layout::BuildLayoutDialog(layout, 0, nullptr);
      dialog->show();
      // Delivers the pending layout and resize events. Cut reads the final geometry, which is not
      // settled right after show().
      QApplication::processEvents();
      const QString where = QStringLiteral("%1 pt, %2").arg(points).arg(dark ? "dark" : "light");
      std::map<std::string, std::string> types;
      for (ToolkitItem* item : dialog->items()) {
        const std::string cut = Cut(*item->widget());
        EXPECT_TRUE(cut.empty()) << where.toStdString() << ": "
                                 << item->widget()->objectName().toStdString() << " " << cut;
        // Items with code 0 are left out. The others are filed under their object name for the
        // type checks below.
        if (item->code() != 0) types[item->widget()->objectName().toStdString()] = item->typeName();
      }
      // Fields that follow labels in a column line up.
      const auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("name"));
      const auto* pass = dialog->findChild<QLineEdit*>(QStringLiteral("pass"));
      ASSERT_NE(name, nullptr);
      ASSERT_NE(pass, nullptr);
      // x() alone is relative to a widget's own parent, and these two fields stand in different
      // rows. Mapped to the dialog, their left edges can be compared although the labels before
      // them differ in length.
      EXPECT_EQ(name->mapTo(dialog.get(), QPoint()).x(), pass->mapTo(dialog.get(), QPoint()).x());
      // An item missing from the map fails here too: operator[] adds an empty string for it, which
      // is no type name.
      EXPECT_EQ(types["note"], "ZDM Text Edit Multi Line Type");
      EXPECT_EQ(types["pass"], "ZDM Password Text Edit Type");
      EXPECT_EQ(types["hier"], "ZDM Hierarchy List Box Type");
      EXPECT_EQ(types["mclv"], "ZDM Multi Column List View Type");
      EXPECT_EQ(types["pict"], "ZDM Picture Static Type");
      EXPECT_EQ(types["scrl"], "ZDM Scrollbar Type");
      EXPECT_EQ(types["wrap"], "ZDM Text Static Multi Line Type");
      // The folder has to exist, since save() does not create it. At 9 points in light colours the
      // picture is every-item-9pt-light.png.
      if (shots != nullptr)
        dialog->grab().save(QStringLiteral("%1/every-item-%2pt-%3.png")
                                .arg(QString::fromLocal8Bit(shots))
                                .arg(points)
                                .arg(dark ? "dark" : "light"));
    }
  }
  QApplication::setFont(saved);
  QApplication::setPalette(savedPalette);
}

// Check marks appear on a list once one of its entries is ticked, the user
// toggles them through the rows' check state, and an emptied list shows none.
TEST_F(LayoutTextDialogTest, ListEntriesShowCheckMarksOnceOneIsTicked) {
  auto dialog = layout::BuildLayoutDialog(layout::ReadLayoutText(kEveryItem), 0, nullptr);
  const auto itemNamed = [&](const char* name) -> ToolkitItem* {
    for (ToolkitItem* item : dialog->items())
      if (item->widget()->objectName() == QLatin1String(name)) return item;
    return nullptr;
  };
  for (const char* name : {"list", "hier"}) {
    SCOPED_TRACE(name);
    ToolkitItem* item = itemNamed(name);
    ASSERT_NE(item, nullptr);
    ListEntry* first = item->InsertEntry(-1);
    ListEntry* second = item->InsertEntry(-1);
    // In the tree the ticked entry is a child of the second one. In the flat list, leaf and second
    // are the same entry.
    ListEntry* leaf = std::string(name) == "hier" ? item->InsertChild(*second, -1) : second;
    for (ListEntry* entry : {first, second, leaf}) {
      // The test for leaf has to come first. In the flat list the loop visits that entry twice, as
      // second and as leaf, and it must end up as "Second" and not "Group".
      entry->text = entry == leaf ? u"Second" : entry == first ? u"First" : u"Group";
      item->ShowEntryText(*entry);
    }
    item->SetEntryChecked(*first, false);
    // An invalid mark would convert to 0, which is also Qt::Unchecked, so only isValid() tells a
    // row without a mark from an unticked one.
    EXPECT_FALSE(MarkOf(*item, *first).isValid()) << "no marks before one is ticked";
    item->SetEntryChecked(*leaf, true);
    // Ticking one entry gives the unticked ones a mark as well: first now shows an empty box where
    // it showed none.
    EXPECT_EQ(MarkOf(*item, *first).toInt(), Qt::Unchecked);
    EXPECT_EQ(MarkOf(*item, *leaf).toInt(), Qt::Checked);
    EXPECT_FALSE(item->IsEntryChecked(*first));
    EXPECT_TRUE(item->IsEntryChecked(*leaf));
    EXPECT_FALSE(item->IsEntrySelected(*leaf)) << "a mark is no selection";

    // The user unticks one and ticks the other.
    QWidget* widget = item->widget();
    // Changing the rows directly goes past SetEntryChecked, as a click would. The two checks after
    // this pass only if IsEntryChecked follows the state of the row.
    if (auto* tree = qobject_cast<QTreeWidget*>(widget)) {
      tree->topLevelItem(0)->setCheckState(0, Qt::Checked);
      tree->topLevelItem(1)->child(0)->setCheckState(0, Qt::Unchecked);
    } else {
      auto* list = qobject_cast<QListWidget*>(widget);
      list->item(0)->setCheckState(Qt::Checked);
      list->item(1)->setCheckState(Qt::Unchecked);
    }
    EXPECT_TRUE(item->IsEntryChecked(*first));
    EXPECT_FALSE(item->IsEntryChecked(*leaf));
  }
  if (const char* shots = std::getenv("VERDANT_SHOTS")) {
    // Entry 1 is the group. It is opened so that its child's mark can be seen in the picture.
    itemNamed("hier")->SetExpanded(*itemNamed("hier")->entries()[1], true);
    dialog->show();
    QApplication::processEvents();
    dialog->grab().save(QString::fromLocal8Bit(shots) + QStringLiteral("/check-marks.png"));
  }
  for (const char* name : {"list", "hier"}) {
    SCOPED_TRACE(name);
    ToolkitItem* item = itemNamed(name);
    // The last entry goes first, because removing entry 0 would move the other one down to index
    // 0.
    item->RemoveEntry(1);
    item->RemoveEntry(0);
    ListEntry* again = item->InsertEntry(-1);
    // The list had marks before it was emptied, so this fails if that state outlives the entries.
    item->SetEntryChecked(*again, false);
    EXPECT_FALSE(MarkOf(*item, *again).isValid()) << "an emptied list shows no marks";
  }
  ToolkitItem* popup = itemNamed("popu");
  ASSERT_NE(popup, nullptr);
  EXPECT_THROW(popup->SetEntryChecked(*popup->InsertEntry(-1), true), verdant::HostError);
}

TEST_F(LayoutTextDialogTest, SizesBeyondTheScreenAreBroughtWithinIt) {
  // 2147483647 is the largest 32-bit int, so adding even a margin to it before it is bounded would
  // overflow. The negative width has to build as well.
  const layout::Element layout = layout::ReadLayoutText(
      "dialog(name: 'Wide' )\n{\nedit_text(item_id: 'wide' , width: 1000000000 , height: "
      "2147483647 );\nlist_box(item_id: 'list' , width: -5 );\n}");
  auto dialog = layout::BuildLayoutDialog(layout, 0, nullptr);
  dialog->show();
  QApplication::processEvents();
  const QSize screen = QApplication::primaryScreen()->availableGeometry().size();
  EXPECT_LE(dialog->width(), screen.width());
  EXPECT_LE(dialog->height(), screen.height());
}

TEST_F(LayoutTextDialogTest, TextThatIsNoLayoutIsRefusedSayingWhere) {
  // The braces balance: a dialog, 100 views inside one another and a button at the bottom. Only
  // the depth can be the reason for refusing it.
  std::string deep = "dialog()\n{\n";
  for (int i = 0; i < 100; ++i) deep += "view()\n{\n";
  deep += "ok();\n";
  for (int i = 0; i < 100; ++i) deep += "}\n";
  deep += "}";
  // A long chain of operators nests as deep as it is long.
  std::string chain = "dialog(width: 1";
  // Without a limit, recursion over a tree of 100,000 levels could exhaust the stack, so the
  // reader has to stop with an error while it is still reading.
  for (int i = 0; i < 100000; ++i) chain += "+1";
  chain += ")\n{\n}";
  // Pairs a text with a part of the message it must cause. The rest of the message is free to
  // change.
  const std::pair<std::string, std::string> refused[] = {
      {"view();", "a layout begins with dialog("},
      {"dialog(name: 'open )\n{\n}", "a quoted text does not end"},
      {"dialog()\n{\nok();\n", "children do not end"},
      {"dialog()\n{\n}\ntrailing", "text follows the end"},
      {"dialog(name: )\n{\n}", "expected"},
      {deep, "nested deeper than"},
      {chain, "a measure is nested too deep"},
  };
  for (const auto& [text, why] : refused) {
    // The message has to be inspected, which EXPECT_THROW does not allow. The line after the read
    // is reached only if the text was accepted.
    try {
      layout::ReadLayoutText(text);
      ADD_FAILURE() << "read: " << text;
    } catch (const verdant::HostError& error) {
      EXPECT_NE(error.detail().find(why), std::string::npos) << error.detail();
    }
  }
  // A head the builder does not know is refused when the dialog is built.
  const layout::Element unknown = layout::ReadLayoutText("dialog()\n{\nwidget();\n}");
  EXPECT_THROW(layout::BuildLayoutDialog(unknown, 0, nullptr), verdant::HostError);
}

TEST_F(LayoutTextDialogTest, TabsFollowNextTabAndFocusStartsAtTheTarget) {
  // The tab order asked for is frst, thrd, scnd, which differs from the order of writing, so a
  // builder that ignored next_tab would fail.
  const layout::Element layout = layout::ReadLayoutText(
      "dialog(name: 'Tabs' , target_id: 'thrd' )\n{\n"
      "edit_text(item_id: 'frst' , next_tab: 'thrd' );\n"
      "edit_text(item_id: 'scnd' );\n"
      "edit_text(item_id: 'thrd' , next_tab: 'scnd' );\n}");
  auto dialog = layout::BuildLayoutDialog(layout, 0, nullptr);
  dialog->show();
  QApplication::processEvents();
  const auto* first = dialog->findChild<QLineEdit*>(QStringLiteral("frst"));
  const auto* third = dialog->findChild<QLineEdit*>(QStringLiteral("thrd"));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(third, nullptr);
  // Qt's focus chain also holds widgets that take no focus, so this demands that thrd comes
  // directly after frst with nothing between them.
  EXPECT_EQ(first->nextInFocusChain(), third);
  EXPECT_EQ(third->nextInFocusChain()->objectName(), QStringLiteral("scnd"));
  // focusWidget() answers with the child chosen for the focus even when the window is not active,
  // which hasFocus() would not.
  EXPECT_EQ(dialog->focusWidget(), third);
}

TEST_F(LayoutTextDialogTest, QuotedTextsAndMeasuresReadAsWritten) {
  const layout::Element layout = layout::ReadLayoutText(
      "dialog(name: 'It\\'s a \\\\ back' , width: 10 * (2 + 3) - 4 / 2 )\n{\n}");
  EXPECT_EQ(layout.Text("name"), "It's a \\ back");
  const layout::Attribute* width = layout.Find("width");
  ASSERT_NE(width, nullptr);
  ASSERT_NE(width->measure, nullptr);
  // The measure is kept as a tree with the operator applied last at its top. Here that is the
  // minus of 50 - 2; reading strictly from left to right would have put the division there.
  EXPECT_EQ(width->measure->kind, layout::Measure::Kind::kOperator);
  EXPECT_EQ(width->measure->text, "-");  // (10 * (2 + 3)) - (4 / 2)
}

TEST(ToolkitNotifiers, AHandleKeptPastItsNotificationIsRefused) {
  ZDMNotifier kept = nullptr;
  {
    // The handle is valid for as long as this object lives, which ends at the closing brace.
    ToolkitNotifier notifier{nullptr, kZDMUserChangedNotifier};
    kept = notifier.handle();
    EXPECT_EQ(&ToolkitNotifier::FromHandle(kept, "GetItem"), &notifier);
  }
  // A stale handle and a null one get the same answer. The object behind kept is gone, so
  // FromHandle must recognise the handle without reading through it.
  for (const ZDMNotifier handle : {kept, ZDMNotifier{}}) {
    try {
      ToolkitNotifier::FromHandle(handle, "GetItem");
      ADD_FAILURE() << "a notifier that is no longer handed out was taken";
    } catch (const verdant::HostError& error) {
      EXPECT_EQ(error.code(), kErrBadParameter);
      EXPECT_EQ(error.detail(), "GetItem: not a notifier of a notification being handed out");
    }
  }
}

}  // namespace
