// The comments panel's summary and export items: the options menu offers a
// summary with the command's own settings and an export of the selected
// comments, and the toolbar's summary button offers printing or a file.
#include <gtest/gtest.h>

#include <QAction>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/bars/menus/menu_model.h"
#include "host/panels/panel_dock.h"
#include "host/runtime/alerts/alert_ops.h"
#include "host/window/viewer_window.h"
#include "tests/panel/comment_files.h"
#include "tests/panel/panel_driver.h"
#include "tests/support/viewer_driver.h"

namespace verdant {
namespace {

using testing::CommentEntry;
using testing::CommentFiles;
using testing::PanelDriver;
using testing::ViewerDriver;

// Ann's square and Dee's circle differ in subtype, so a test can search the written file for
// /Square and /Circle to see which comments reached it.
std::vector<CommentEntry> SquareCircleAndReply() {
  return {
      {0,
       "<< /Type /Annot /Subtype /Square /Rect [100 600 200 700] /C [1 0 0] /T (Ann)"
       " /M (D:20261201100000Z) /Contents (square) /NM (square) >>"},
      {0,
       "<< /Type /Annot /Subtype /Circle /Rect [100 300 200 400] /C [0 1 0] /T (Dee)"
       " /M (D:20261201110000Z) /Contents (circle) /NM (circle) >>"},
      {0,
       "<< /Type /Annot /Subtype /Text /Rect [100 600 120 620] /T (Bob)"
       " /M (D:20261202100000Z) /Contents (a reply) /NM (reply) >>",
       0},
  };
}

// The bytes are read unchanged, with no newline translation. A file that cannot be opened gives an
// empty string, since the iterators are at the end at once, so the header checks in the tests fail
// instead of throwing.
std::string Contents(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Gives each test a document, window and panel of its own, so a selection made in one test is not
// there in the next.
class SummaryExportItemsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    source = files.Write("reviewed.pdf", 1, SquareCircleAndReply());
    window = &viewer.Open(source);
    panel = std::make_unique<PanelDriver>(*window);
  }

  /// Runs an item of the options menu by name; false when it is not there.
  bool RunOptionsItem(const std::string& name) {
    // The menu is asked for anew on each call, so an item's state follows the selection made just
    // before.
    const VerdMenu handle = panel->dock().record().GetMenu(panel->dock().handle(), true);
    if (handle == nullptr) return false;
    HostMenu& menu = HostMenu::FromHandle(handle, "test");
    bool ran = false;
    for (HostMenuItem* item : menu.items())
      if (item->name() == name) ran = item->Run();
    // Released after the loop, because the items are reached through the menu.
    menu.Release();
    return ran;
  }

  // Members are destroyed in reverse order: the panel driver first, then the viewer that opened
  // the window, and the files last.
  CommentFiles files;
  ViewerDriver viewer;
  std::string source;
  // Points at the window that the viewer returned by reference; the fixture does not delete it.
  ViewerWindow* window = nullptr;
  std::unique_ptr<PanelDriver> panel;
};

TEST_F(SummaryExportItemsTest, TheOptionsMenuOffersSummaryImportAndExportInOrder) {
  const VerdMenu handle = panel->dock().record().GetMenu(panel->dock().handle(), true);
  ASSERT_NE(handle, nullptr);
  HostMenu& menu = HostMenu::FromHandle(handle, "test");
  std::vector<std::string> names;
  for (HostMenuItem* item : menu.items()) names.push_back(item->name());
  EXPECT_EQ(names, (std::vector<std::string>{"Vidadi:Summarize", "Vidadi:Separator",
                                             "Vidadi:Import", "Vidadi:Export"}));
  // Indexes 0 and 3 are Summarize and Export in the order checked above. No comment was clicked,
  // so the export is disabled while the summary, which needs no selection, can run.
  EXPECT_TRUE(menu.items()[0]->IsVisible() && menu.items()[0]->IsEnabled());
  EXPECT_FALSE(menu.items()[3]->IsEnabled()) << "nothing is selected to export";
  menu.Release();
}

TEST_F(SummaryExportItemsTest, ExportWritesTheSelectedCommentAndReportsAWriteThatFails) {
  const std::size_t failed = viewer.failures().size();  // kept over the program's tests
  // Clicking Ann's row selects her square; the export item works on that selection.
  panel->Click(panel->Find("Ann", true));
  const std::filesystem::path fdf = std::filesystem::path(source).parent_path() / "chosen.fdf";
  // The answer is set up before the item runs, because the dialog opens and closes inside Run.
  viewer.AnswerFileDialog(fdf.string());
  ASSERT_TRUE(RunOptionsItem("Vidadi:Export"));
  const std::string written = Contents(fdf);
  // Searching backwards from position 0 can match just at the start, so 0 means the file begins
  // with the FDF header.
  EXPECT_EQ(written.rfind("%FDF-", 0), 0U);
  EXPECT_NE(written.find("/Square"), std::string::npos);
  EXPECT_EQ(written.find("/Circle"), std::string::npos) << "only what is selected";
  EXPECT_EQ(viewer.failures().size(), failed);

  // A folder that is not there: nothing is written, and the user is told.
  const std::filesystem::path nowhere =
      std::filesystem::path(source).parent_path() / "no-such-folder" / "lost.fdf";
  viewer.AnswerFileDialog(nowhere.string());
  ASSERT_TRUE(RunOptionsItem("Vidadi:Export"));
  EXPECT_FALSE(std::filesystem::exists(nowhere));
  // This check stops the test on a mismatch, as back() below needs a list that is not empty.
  ASSERT_EQ(viewer.failures().size(), failed + 1);
  // The user reads the reason, not a number.
  const QString told = viewer.failures().back();
  EXPECT_TRUE(told.contains(QStringLiteral("no such file or folder"))) << told.toStdString();
  EXPECT_FALSE(told.contains(QStringLiteral("error"))) << told.toStdString();
}

TEST_F(SummaryExportItemsTest, TheExportDialogIsTitledAndOffersFdfFilesUnderTheDocumentsName) {
  panel->Click(panel->Find("Ann", true));
  // The name has no ending on purpose: the last check looks for "titled.fdf", so the ending must
  // come from the dialog.
  const std::filesystem::path fdf = std::filesystem::path(source).parent_path() / "titled";
  QString title;
  QStringList filters;
  QString proposed;
  // The callback copies what the dialog shows while it is open; the checks run after it has
  // closed.
  viewer.AnswerFileDialog(fdf.string(), [&](QFileDialog& dialog) {
    title = dialog.windowTitle();
    filters = dialog.nameFilters();
    // This is the object name of the name field in Qt's own file dialog. If it is not found, the
    // proposed name stays empty and its check fails.
    if (auto* box = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
      proposed = box->text();
  });
  ASSERT_TRUE(RunOptionsItem("Vidadi:Export"));
  EXPECT_EQ(title, QStringLiteral("Export Comments"));
  EXPECT_EQ(filters, QStringList{QStringLiteral("FDF Files (*.fdf)")});
  EXPECT_EQ(proposed, QStringLiteral("reviewed.fdf"));
  // A name typed without an ending gets the filter's.
  EXPECT_EQ(Contents(std::filesystem::path(fdf.string() + ".fdf")).rfind("%FDF-", 0), 0U);
}

TEST_F(SummaryExportItemsTest, TheOptionsMenusSummaryIsWrittenBesideTheDocumentAndSaysWhere) {
  // Just the last ending is replaced, so "reviewed.pdf" becomes "reviewed.summ.pdf" in the same
  // folder.
  const std::filesystem::path summary =
      std::filesystem::path(source).replace_extension(".summ.pdf");
  const std::size_t failed = viewer.failures().size();  // kept over the program's tests
  std::vector<std::string> told;
  // The presenter takes the place of a visible alert: it keeps the message and answers 1, so the
  // run does not wait for a user.
  SetAlertPresenter([&](AlertRequest& request) {
    told.push_back(request.message);
    return 1;
  });
  const bool ran = RunOptionsItem("Vidadi:Summarize");
  // The presenter refers to the local list, so it is removed before the first ASSERT, which could
  // leave the test early. That is why the result of the run is kept in a variable first.
  SetAlertPresenter(nullptr);
  ASSERT_TRUE(ran);
  EXPECT_TRUE(std::filesystem::exists(summary));
  EXPECT_NE(Contents(summary).find("%PDF-"), std::string::npos);
  EXPECT_EQ(viewer.failures().size(), failed);
  // The file may sit in a folder the user never looks in: the note names it.
  ASSERT_EQ(told.size(), 1U);
  EXPECT_NE(told[0].find(summary.string()), std::string::npos) << told[0];
}

}  // namespace
}  // namespace verdant
