// The stamp dialogs in the real window: a custom stamp made from a page of
// a PDF file into a new category shows in the Stamps menu; the Manage Stamps
// dialog lists categories with their stamps below them, renames a category
// (refusing the catalogue's separator), and deleting its last stamp takes
// the category entry away; an empty list says how to make a stamp.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "appearance/pageform/page_form_builder.h"
#include "core/host/host_tables.h"
#include "core/text/scoped_pd_page.h"
#include "features/stamps/dialogs/stamp_create_dialog.h"
#include "features/stamps/dialogs/stamp_dialog_texts.h"
#include "features/stamps/dialogs/stamps_manager_dialog.h"
#include "features/stamps/stamp.h"
#include "features/stamps/stamp_catalog.h"
#include "host/window/viewer_window.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/fresh_temp_folder.h"
#include "tests/support/live_host.h"
#include "tests/support/viewer_driver.h"
#include "verd_toolkit_suites.h"

namespace vidadi {
namespace {

namespace fs = std::filesystem;
using verdant::testing::ViewerDriver;

/// Types into a line as the user does, then leaves it.
void Type(ViewerDriver& viewer, QLineEdit* line, const QString& text) {
  // A fatal assertion leaves only this helper. On a null line the failure is recorded, and the
  // caller's dialog handler carries on with its next step.
  ASSERT_NE(line, nullptr);
  line->clear();
  viewer.TypeInto(line, text);
  // Qt sends this signal by itself only on Return or when the line loses focus, and clearing and
  // typing do neither. Without the explicit call, a dialog that reacts to a finished entry would
  // not see the new text.
  line->editingFinished();
}

// Accepts either kind of text item: an editable combo box gives its inner line, a plain line gives
// itself. The result is null for a combo box that cannot be edited and for other widgets, which
// Type then reports as a failure.
QLineEdit* Line(QDialog* dialog, const char* code) {
  QWidget* item = ViewerDriver::Item(dialog, code);
  if (auto* combo = qobject_cast<QComboBox*>(item)) return combo->lineEdit();
  return qobject_cast<QLineEdit*>(item);
}

QTreeWidget* StampTree(QDialog* manager) {
  return qobject_cast<QTreeWidget*>(ViewerDriver::Item(manager, "cats"));
}

/// The rows as the user sees them: each category, its shown stamps below it
/// indented by two spaces.
std::vector<QString> Rows(QTreeWidget* tree) {
  std::vector<QString> texts;
  for (int i = 0; i < tree->topLevelItemCount(); ++i) {
    QTreeWidgetItem* category = tree->topLevelItem(i);
    texts.push_back(category->text(0));
    // The stamps of a collapsed category are left out, so a test that expects "  Seen" under
    // "Drafts" also proves that the category stands expanded.
    if (!category->isExpanded()) continue;
    for (int j = 0; j < category->childCount(); ++j)
      texts.push_back("  " + category->child(j)->text(0));
  }
  return texts;
}

/// Clicks the row of that text (a stamp's without its indent).
void ClickRow(QTreeWidget* tree, const QString& text) {
  // Categories and stamps are searched alike and the first match is taken, so a text must occur
  // only once in the tree for the click to land on the intended row.
  const auto found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
  ASSERT_FALSE(found.empty()) << text.toStdString();
  const QRect rect = tree->visualItemRect(found.front());
  // An item below a collapsed category has an empty rectangle. Clicking its centre would hit some
  // other place, so the test stops here instead.
  ASSERT_FALSE(rect.isEmpty()) << text.toStdString() << " is not shown";
  // The rectangle is in the viewport's coordinates, so the click has to go to the viewport and not
  // to the tree widget around it.
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, rect.center());
}

/// Which of Edit, Delete and Compress are enabled, as "EDC" with dashes.
std::string Buttons(QDialog* manager) {
  std::string on;
  // The order of the pairs fixes each letter's place: with Edit and Delete enabled and Compress
  // disabled the result is "ED-". The first pair names its type so that the bare braces after it
  // can convert to it.
  for (const auto& [code, letter] : {std::pair{"edit", 'E'}, {"dele", 'D'}, {"optc", 'C'}})
    on += ViewerDriver::Item(manager, code)->isEnabled() ? letter : '-';
  return on;
}

// Gives each test an empty stamp folder of its own and a window with a one-page document open. The
// catalogue is static and outlives a test, so it is released on both sides of every test.
class StampDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is the last part of the path, which keeps the stamps of one test out of the
    // next one's folder.
    data_ = verdant::testing::ProcessTempFolder("vidadi-stamp-dialogs-") /
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::create_directories(data_);
    // Has to be set before anything reads the catalogue again. The last argument overwrites the
    // value left by the previous test.
    setenv("XDG_DATA_HOME", data_.c_str(), 1);
    // Drops what an earlier test loaded; the next use of the catalogue then reads the folder set
    // above.
    CStamps::ReleaseCatalog();
    page_ = samples_.WithPages(1);
    viewer_.Open(page_);
  }
  void TearDown() override {
    // The catalogue goes before its files do, so that none of it is left referring to a folder
    // already removed.
    CStamps::ReleaseCatalog();
    fs::remove_all(data_);
  }

  /// A user stamp of the open document's first page.
  void MakeStamp(const std::string& label, const std::string& category) {
    // Relies on the document SetUp opened still being the active one.
    const PDDoc doc = gHost.verdView->PDDocOfDoc(gHost.verdView->GetActiveDoc());
    const ScopedPDPage page(gHost.pdModel->AcquirePage(doc, 0));
    // The form is built inside the catalogue's scratch document, not in the document the page
    // comes from, and is then handed to NewStamp.
    const ZilObj form =
        BuildAppearanceForPage(gHost.pdModel->ZilDocOfDoc(CStamps::GetCatalog().Scratch()),
                               page.get(), PageFormRequest{}, nullptr);
    ASSERT_TRUE(CStamps::NewStamp(form, label, category, false, true));
  }

  fs::path data_;
  verdant::testing::SamplePdfs samples_;
  // Members are destroyed in reverse order, so the viewer goes before samples_, which supplied the
  // file it has open.
  ViewerDriver viewer_;
  std::string page_;
};

TEST_F(StampDialogsTest, AStampMadeFromAPageIntoANewCategoryShowsInTheMenu) {
  int placeholders = -1;
  bool okBeforeFields = true;
  // Handlers are set up before the command starts, because RunCreate returns only with the
  // dialog's result. The code names an item that the awaited dialog holds, so this handler can be
  // registered ahead of the file choice that comes first.
  ViewerDriver::AnswerDialogWith("prvw", [&](QDialog* dialog) {
    auto* categories = qobject_cast<QComboBox*>(ViewerDriver::Item(dialog, "cate"));
    ASSERT_NE(categories, nullptr);
    okBeforeFields = ViewerDriver::Item(dialog, "okay")->isEnabled();
    Type(viewer_, Line(dialog, "cate"), QStringLiteral("Reviews"));
    // The "type here" entry is gone once the user typed a category.
    placeholders = categories->findText(QStringLiteral("<Type category here>"));
    Type(viewer_, Line(dialog, "name"), QStringLiteral("Checked by QA"));
    ViewerDriver::ClickItem(dialog, "okay");
  });
  viewer_.AnswerFileDialog(page_);
  CStamps stamps;
  EXPECT_EQ(CZDMStampCreate::RunCreate(&stamps, nullptr), kZDMOKItem);
  EXPECT_TRUE(okBeforeFields) << "a picked page with the proposed texts may be saved";
  // findText returns -1 for a text that is not in the list.
  EXPECT_EQ(placeholders, -1);

  const auto made = CStamps::GetCategoryStamps("Reviews");
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made.front()->GetLabel(), "Checked by QA");
  EXPECT_TRUE(made.front()->IsUserStamp());
  FixedRect box{};
  EXPECT_TRUE(made.front()->GetBBox(box)) << "the stamp looks like the page";
  // The menu follows the catalogue from the event loop.
  const QString item =
      QStringLiteral("Vidadi:Stamp:") + QString::fromStdString(made.front()->GetName());
  QElapsedTimer waited;
  waited.start();
  // Handles events in slices of up to 50 ms until the action turns up, for at most five seconds.
  // The lookup is repeated afterwards, so running out of time shows as a failure.
  while (viewer_.window().findChild<QAction*>(item) == nullptr && waited.elapsed() < 5000)
    QApplication::processEvents(QEventLoop::AllEvents, 50);
  EXPECT_NE(viewer_.window().findChild<QAction*>(item), nullptr);
}

TEST_F(StampDialogsTest, APictureBecomesAStampOfItsSizeAndAFaultyFileMakesNone) {
  QImage picture(120, 40, QImage::Format_RGB32);
  picture.fill(Qt::darkGreen);
  const std::string png = (data_ / "seal.png").string();
  ASSERT_TRUE(picture.save(QString::fromStdString(png)));
  ViewerDriver::AnswerDialogWith("prvw", [&](QDialog* dialog) {
    // Only the category is typed; the name stays as the dialog proposes it.
    Type(viewer_, Line(dialog, "cate"), QStringLiteral("Seals"));
    ViewerDriver::ClickItem(dialog, "okay");
  });
  viewer_.AnswerFileDialog(png);
  CStamps stamps;
  EXPECT_EQ(CZDMStampCreate::RunCreate(&stamps, nullptr), kZDMOKItem);
  const auto made = CStamps::GetCategoryStamps("Seals");
  ASSERT_EQ(made.size(), 1u);
  FixedRect box{};
  ASSERT_TRUE(made.front()->GetBBox(box));
  // The picture is 120 by 40 pixels, and the box is expected to measure the same in its own units,
  // with a tolerance of 1 for rounding.
  EXPECT_NEAR(box.right.ToDouble() - box.left.ToDouble(), 120, 1);
  EXPECT_NEAR(box.top.ToDouble() - box.bottom.ToDouble(), 40, 1);

  // A file that is no picture: the user is told why; no dialog, no stamp.
  const std::string fake = (data_ / "fake.png").string();
  std::FILE* out = std::fopen(fake.c_str(), "wb");
  std::fputs("not a picture", out);
  std::fclose(out);
  // Counted just before the attempt, so the check for one more proves exactly one report, whatever
  // was reported earlier.
  const std::size_t reported = viewer_.failures().size();
  viewer_.AnswerFileDialog(fake);
  EXPECT_EQ(CZDMStampCreate::RunCreate(&stamps, nullptr), kZDMCancelItem);
  EXPECT_EQ(viewer_.failures().size(), reported + 1);
  // The one category left is "Seals" from the first half.
  EXPECT_EQ(CStamps::GetUserCategories().size(), 1u);
}

TEST(StampDialogTexts, NamesTravelBetweenItemsAndTheCatalogueWhole) {
  verdant::testing::LiveHost();
  // The names cover one, two, three and four byte UTF-8 sequences. The last one, U+1F50F, needs
  // the surrogate pair D83D DD0F in UTF-16, so a conversion working on single units would break
  // it.
  for (const std::string name : {"Reviews", "Geprüft", "審査済み", "Seal \xF0\x9F\x94\x8F"})
    EXPECT_EQ(Utf8Of(Utf16Of(name)), name);
  // U+3000 is the ideographic space, so trimming must reach beyond ASCII blanks.
  EXPECT_EQ(Trimmed(u" \t Drafts \u3000"), u"Drafts");
}

TEST_F(StampDialogsTest, CancellingTheFileChoiceCancelsTheCommand) {
  // The file choice is the only dialog answered here, so the command has to end right after it.
  viewer_.RejectDialog();
  CStamps stamps;
  EXPECT_EQ(CZDMStampCreate::RunCreate(&stamps, nullptr), kZDMCancelItem);
  EXPECT_TRUE(CStamps::GetUserCategories().empty());
}

TEST_F(StampDialogsTest, ManagingRenamesACategoryAndDeletingItsLastStampRemovesIt) {
  MakeStamp("Seen", "Drafts");
  MakeStamp("Kept", "Drafts");
  std::vector<QString> before, renamed, afterDelete, afterLast;
  std::string onCategory, onStamp;
  // These flags start at the opposite of what is expected, so the test fails if the handler never
  // runs.
  bool refusedStaysOpen = false;
  bool hintWithStamps = true;
  bool hintWhenEmptied = false;
  ViewerDriver::AnswerDialogWith("cats", [&](QDialog* manager) {
    QTreeWidget* tree = StampTree(manager);
    ASSERT_NE(tree, nullptr);
    before = Rows(tree);
    // isVisibleTo asks whether the hint would show along with the manager, so the answer does not
    // depend on the window itself being on screen.
    hintWithStamps = ViewerDriver::Item(manager, "none")->isVisibleTo(manager);
    ClickRow(tree, "Drafts");
    onCategory = Buttons(manager);
    // Registered before Edit is clicked, since that click returns only after the inner dialog has
    // closed. The rows can therefore be read directly after it.
    ViewerDriver::AnswerDialogWith("cate", [&](QDialog* edit) {
      viewer_.AnswerMessageBox(QMessageBox::Ok);
      Type(viewer_, Line(edit, "cate"), QStringLiteral("A=B"));
      ViewerDriver::ClickItem(edit, "okay");  // refused with an alert
      refusedStaysOpen = edit->isVisible();
      // The correction is typed into the same dialog, which shows that a refused name does not end
      // the edit.
      Type(viewer_, Line(edit, "cate"), QStringLiteral("Approvals"));
      ViewerDriver::ClickItem(edit, "okay");
    });
    ViewerDriver::ClickItem(manager, "edit");
    renamed = Rows(tree);
    ClickRow(tree, "Seen");
    onStamp = Buttons(manager);
    ViewerDriver::ClickItem(manager, "dele");
    afterDelete = Rows(tree);
    ClickRow(tree, "Kept");
    ViewerDriver::ClickItem(manager, "dele");
    afterLast = Rows(tree);
    hintWhenEmptied = ViewerDriver::Item(manager, "none")->isVisibleTo(manager);
    ViewerDriver::ClickItem(manager, "okay");
  });
  CZDMStampsMgr::Run();
  EXPECT_FALSE(hintWithStamps);
  EXPECT_TRUE(hintWhenEmptied) << "an emptied list says nothing of how to make a stamp";
  // A category's stamps stand in the order they were made.
  EXPECT_EQ(before, (std::vector<QString>{"Drafts", "  Seen", "  Kept"}));
  EXPECT_EQ(onCategory, "EDC");
  EXPECT_TRUE(refusedStaysOpen);
  EXPECT_EQ(renamed, (std::vector<QString>{"Approvals", "  Seen", "  Kept"}));
  EXPECT_EQ(onStamp, "EDC");
  EXPECT_EQ(afterDelete, (std::vector<QString>{"Approvals", "  Kept"}));
  EXPECT_TRUE(afterLast.empty());
  EXPECT_TRUE(CStamps::GetCategoryStamps("Approvals").empty());
  EXPECT_TRUE(CStamps::GetCategoryStamps("Drafts").empty());
}

TEST_F(StampDialogsTest, WithoutCustomStampsTheListSaysHowToMakeOne) {
  QString hint, listLabel;
  ViewerDriver::AnswerDialogWith("cats", [&](QDialog* manager) {
    EXPECT_EQ(StampTree(manager)->topLevelItemCount(), 0);
    // The text is taken only from a visible label. A hidden hint leaves the string empty and fails
    // the check on its opening words.
    if (auto* label = qobject_cast<QLabel*>(ViewerDriver::Item(manager, "none")))
      if (label->isVisibleTo(manager)) hint = label->text();
    if (auto* label = qobject_cast<QLabel*>(ViewerDriver::Item(manager, "catl")))
      listLabel = label->text();
    ViewerDriver::ClickItem(manager, "okay");
  });
  CZDMStampsMgr::Run();
  EXPECT_TRUE(hint.startsWith(QStringLiteral("You have no custom stamps yet.")))
      << hint.toStdString();
  EXPECT_TRUE(hint.contains(QStringLiteral("Create"))) << hint.toStdString();
  EXPECT_EQ(listLabel, QStringLiteral("Custom stamps:"));
}

TEST_F(StampDialogsTest, AnApplicationCategoryShowsOnlyTheUsersStampsAndCannotBeChanged) {
  // Puts a user's stamp into a category that the application also fills, so the category holds
  // both kinds.
  MakeStamp("Countersigned", "Approval Stamps");
  MakeStamp("Filed", "Archive");
  std::vector<QString> rows, afterCreate;
  std::string onApplication, onUserStamp, onKeyedUp, onNewStamp;
  ViewerDriver::AnswerDialogWith("cats", [&](QDialog* manager) {
    QTreeWidget* tree = StampTree(manager);
    ASSERT_NE(tree, nullptr);
    rows = Rows(tree);
    ClickRow(tree, "Approval Stamps");
    onApplication = Buttons(manager);
    ClickRow(tree, "Countersigned");
    onUserStamp = Buttons(manager);
    // Back onto the category by the keyboard: the buttons follow, and the
    // application's stamps stay whatever is clicked.
    tree->setFocus();
    // "Countersigned" is the first stamp below its category, so one step up lands on "Approval
    // Stamps".
    QTest::keyClick(tree, Qt::Key_Up);
    onKeyedUp = Buttons(manager);
    for (const char* code : {"dele", "optc", "edit"}) ViewerDriver::ClickItem(manager, code);
    // A stamp created from the dialog arrives with its new category. (The
    // Create Stamp dialog is told from the manager by its Browse button.)
    viewer_.AnswerFileDialog(page_);
    ViewerDriver::AnswerDialogWith("brws", [&](QDialog* create) {
      Type(viewer_, Line(create, "cate"), QStringLiteral("Received"));
      Type(viewer_, Line(create, "name"), QStringLiteral("Logged"));
      ViewerDriver::ClickItem(create, "okay");
    });
    ViewerDriver::ClickItem(manager, "crea");
    afterCreate = Rows(tree);
    QTreeWidgetItem* current = tree->currentItem();
    // In Qt a row can be current without being selected, so both are required. Otherwise the
    // string stays empty and the final check fails.
    if (current != nullptr && current->isSelected()) onNewStamp = current->text(0).toStdString();
    ViewerDriver::ClickItem(manager, "okay");
  });
  CZDMStampsMgr::Run();
  // The user's categories first, then the application's that hold the user's
  // stamps; of those only the user's stamps are listed.
  EXPECT_EQ(rows,
            (std::vector<QString>{"Archive", "  Filed", "Approval Stamps", "  Countersigned"}));
  EXPECT_EQ(onApplication, "---");
  EXPECT_EQ(onUserStamp, "EDC");
  EXPECT_EQ(onKeyedUp, "---");
  EXPECT_TRUE(CStamps::IsKnownCategory("Approval Stamps"));
  // One of these is the user's "Countersigned", so at least three application stamps must have
  // survived the clicks.
  EXPECT_GE(CStamps::GetCategoryStamps("Approval Stamps").size(), 4u);
  // "Received" comes last, after the application's category: an entry added while the dialog is
  // open goes to the end, although user categories come first when the list is filled.
  EXPECT_EQ(afterCreate, (std::vector<QString>{"Archive", "  Filed", "Approval Stamps",
                                               "  Countersigned", "Received", "  Logged"}));
  EXPECT_EQ(onNewStamp, "Logged");
}

TEST_F(StampDialogsTest, EditingAStampMovesItsEntryUnderItsNewCategory) {
  MakeStamp("Seen", "Drafts");
  MakeStamp("Kept", "Drafts");
  std::vector<QString> rows;
  QString selected;
  ViewerDriver::AnswerDialogWith("cats", [&](QDialog* manager) {
    QTreeWidget* tree = StampTree(manager);
    ASSERT_NE(tree, nullptr);
    ClickRow(tree, "Seen");
    // Editing a stamp brings up the dialog with the Browse button, unlike the rename dialog
    // awaited by "cate". No file choice is answered, as only the texts change.
    ViewerDriver::AnswerDialogWith("brws", [&](QDialog* edit) {
      Type(viewer_, Line(edit, "cate"), QStringLiteral("Final"));
      Type(viewer_, Line(edit, "name"), QStringLiteral("Seen twice"));
      ViewerDriver::ClickItem(edit, "okay");
    });
    ViewerDriver::ClickItem(manager, "edit");
    rows = Rows(tree);
    if (QTreeWidgetItem* current = tree->currentItem(); current && current->isSelected())
      selected = current->text(0);
    ViewerDriver::ClickItem(manager, "okay");
  });
  CZDMStampsMgr::Run();
  // "Drafts" stays because it still holds "Kept".
  EXPECT_EQ(rows, (std::vector<QString>{"Drafts", "  Kept", "Final", "  Seen twice"}));
  EXPECT_EQ(selected, "Seen twice");
}

TEST_F(StampDialogsTest, RenamingOntoAListedCategoryShowsOneEntryWithBothStamps) {
  MakeStamp("Seen", "Drafts");
  MakeStamp("Filed", "Archive");
  std::vector<QString> rows;
  ViewerDriver::AnswerDialogWith("cats", [&](QDialog* manager) {
    QTreeWidget* tree = StampTree(manager);
    ASSERT_NE(tree, nullptr);
    ClickRow(tree, "Drafts");
    ViewerDriver::AnswerDialogWith("cate", [&](QDialog* edit) {
      Type(viewer_, Line(edit, "cate"), QStringLiteral("Archive"));
      ViewerDriver::ClickItem(edit, "okay");
    });
    ViewerDriver::ClickItem(manager, "edit");
    rows = Rows(tree);
    ViewerDriver::ClickItem(manager, "okay");
  });
  CZDMStampsMgr::Run();
  // One category and two stamps make three rows; a second "Archive" entry would make four. The
  // order of the two stamps is left open.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], "Archive");
  EXPECT_EQ(CStamps::GetCategoryStamps("Archive").size(), 2u);
}

}  // namespace
}  // namespace vidadi
