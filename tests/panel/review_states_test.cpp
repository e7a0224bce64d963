// Review states in the comments list: each author's state stands in a row
// under the comment (under a status row when there are several), the rows
// follow states set and removed, Show > Status filters by them, and the
// options menu offers what is done to all comments.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "host/bars/menus/menu_model.h"
#include "host/panels/panel_dock.h"
#include "host/runtime/alerts/rich_alert_ops.h"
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

/// A comment by Ann, one by Dee, and the hidden replies that carry the
/// review states `states` (author, state) of the first.
std::vector<CommentEntry> ReviewedSquare(
    const std::vector<std::pair<std::string, std::string>>& states) {
  std::vector<CommentEntry> entries{
      {0,
       "<< /Type /Annot /Subtype /Square /Rect [100 600 200 700] /C [1 0 0] /T (Ann)"
       " /M (D:20261201100000Z) /Contents (square) /NM (square) >>"},
      {0,
       "<< /Type /Annot /Subtype /Circle /Rect [100 300 200 400] /C [0 1 0] /T (Dee)"
       " /M (D:20261201110000Z) /Contents (circle) /NM (circle) >>"},
  };
  for (const auto& [author, state] : states)
    entries.push_back({0,
                       "<< /Type /Annot /Subtype /Text /Rect [100 600 120 620] /F 30 /T (" +
                           author + ") /M (D:20261202100000Z) /State (" + state +
                           ") /StateModel (Review) /Contents (" + state + " by " + author +
                           ") /NM (state-" + author + ") >>",
                       0});
  return entries;
}

/// Each row of the list starts with its prefix, in order (comment rows go
/// on with their dates).
void ExpectRows(const PanelDriver& panel, const std::vector<std::string>& prefixes) {
  const std::vector<std::string> rows = panel.Rows();
  ASSERT_EQ(rows.size(), prefixes.size()) << ::testing::PrintToString(rows);
  for (std::size_t at = 0; at < rows.size(); ++at)
    EXPECT_EQ(rows[at].rfind(prefixes[at], 0), 0U) << rows[at];
}

class ReviewStatesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetRichAlertPresenter([this](RichAlertRequest& request) -> std::optional<int> {
      alerts.push_back(request.title);
      return 0;
    });
  }
  void TearDown() override { SetRichAlertPresenter(nullptr); }

  std::vector<std::string> alerts;
};

TEST_F(ReviewStatesTest, StatesStandUnderTheirCommentAndFollowChanges) {
  CommentFiles files;
  ViewerDriver viewer;
  ViewerWindow& one = viewer.Open(files.Write("one.pdf", 1, ReviewedSquare({{"Bob", "Accepted"}})));
  PanelDriver panel(one);
  // One author's state stands directly under the comment, with its label (and its
  // model's name, as more than one model is registered).
  ExpectRows(panel,
             {"Page 1", "  Ann", "    Status \xC2\xB7 Bob \xC2\xB7 Review: Accepted", "  Dee"});
  EXPECT_NE(panel.DetailOf("Ann").find("1 status"), std::string::npos);

  ViewerWindow& two = viewer.Open(
      files.Write("two.pdf", 1, ReviewedSquare({{"Bob", "Accepted"}, {"Cy", "Rejected"}})));
  PanelDriver both(two);
  // Several gather under a status row, which then names them no more.
  ExpectRows(both, {"Page 1", "  Ann", "    Status", "      Bob \xC2\xB7 Review: Accepted",
                    "      Cy \xC2\xB7 Review: Rejected", "  Dee"});

  // A state set from the panel's Status menu gets its row; removing the
  // reply takes it away again.
  both.Click(both.Find("Dee", true));
  both.Choose("Vidadi:Status", QStringLiteral("Completed"));
  QApplication::processEvents();
  const std::vector<std::string> rows = both.Rows();
  ASSERT_EQ(rows.size(), 7U);
  EXPECT_EQ(rows.back().find("    Status \xC2\xB7 "), 0U) << rows.back();
  EXPECT_NE(rows.back().find("Completed"), std::string::npos) << rows.back();
  both.Script("this.getAnnot(0, 'state-Cy').destroy();");
  QApplication::processEvents();
  EXPECT_EQ(both.Rows()[2], "    Status \xC2\xB7 Bob \xC2\xB7 Review: Accepted");
}

TEST_F(ReviewStatesTest, AStateThatComesInAFileStandsUnderTheCommentItAnswers) {
  CommentFiles files;
  ViewerDriver viewer;
  ViewerWindow& window = viewer.Open(files.Write("taken.pdf", 1, ReviewedSquare({})));
  PanelDriver panel(window);
  ExpectRows(panel, {"Page 1", "  Ann", "  Dee"});
  // A reviewer's file carries the comment its state answers, in an older
  // version that stays out: the state comes to answer the document's own.
  const std::filesystem::path fdf =
      std::filesystem::path(files.Write("unused.pdf", 1, {})).replace_filename("states.fdf");
  std::ofstream(fdf) << "%FDF-1.2\n"
                        "1 0 obj << /FDF << /Annots [2 0 R 3 0 R] >> >> endobj\n"
                        "2 0 obj << /Type /Annot /Subtype /Square /Rect [100 600 200 700]"
                        " /T (Ann) /M (D:20261101100000Z) /NM (square) /Page 0 >> endobj\n"
                        "3 0 obj << /Type /Annot /Subtype /Text /Rect [100 600 120 620] /F 30"
                        " /T (Bob) /M (D:20261202100000Z) /State (Accepted) /StateModel (Review)"
                        " /IRT 2 0 R /NM (state-Bob) /Page 0 >> endobj\n"
                        "trailer << /Root 1 0 R >>\n%%EOF\n";
  panel.Script("this.importComments(" + ::testing::PrintToString(fdf.string()) + ");");
  QApplication::processEvents();
  ExpectRows(panel,
             {"Page 1", "  Ann", "    Status \xC2\xB7 Bob \xC2\xB7 Review: Accepted", "  Dee"});
}

TEST_F(ReviewStatesTest, AReviewNameThatDoesNotFitShowsByItsName) {
  CommentFiles files;
  ViewerDriver viewer;
  // A review's name that fits stays whole; one that does not shows its
  // name, in the comment's row and in a state's.
  const std::vector<CommentEntry> entries{
      {0,
       "<< /Type /Annot /Subtype /Square /Rect [100 600 200 700] /T (Eve Marchetti "
       "<eve@office.test>) /M (D:20261201100000Z) /NM (square) >>"},
      {0,
       "<< /Type /Annot /Subtype /Circle /Rect [100 300 200 400] /T (Al <al@x.io>)"
       " /M (D:20261201110000Z) /NM (circle) >>"},
      {0,
       "<< /Type /Annot /Subtype /Text /Rect [100 600 120 620] /F 30 /T (Fay Okonkwo "
       "<fay@office.test>) /M (D:20261202100000Z) /State (Accepted) /StateModel (Review)"
       " /NM (state-Fay) >>",
       0},
  };
  ViewerWindow& window = viewer.Open(files.Write("names.pdf", 1, entries));
  PanelDriver panel(window);
  ExpectRows(panel, {"Page 1", "  Eve Marchetti \xC2\xB7 ",
                     "    Status \xC2\xB7 Fay Okonkwo \xC2\xB7 Review: Accepted",
                     "  Al <al@x.io> \xC2\xB7 "});
}

TEST_F(ReviewStatesTest, ShowByStatusFiltersTheListAndWarns) {
  CommentFiles files;
  ViewerDriver viewer;
  ViewerWindow& window =
      viewer.Open(files.Write("states.pdf", 1, ReviewedSquare({{"Bob", "Accepted"}})));
  PanelDriver panel(window);
  // The filter asks for the states the current user set: Bob's is not one.
  panel.Click(panel.Find("Ann", true));
  panel.Choose("Vidadi:Status", QStringLiteral("Accepted"));
  panel.Choose("Vidadi:Show", QStringLiteral("Accepted"));
  ASSERT_EQ(panel.CommentRows().size(), 1U);
  EXPECT_EQ(panel.CommentRows()[0].rfind("Ann", 0), 0U);
  EXPECT_EQ(alerts, std::vector<std::string>{"Comments List"}) << "the filter's notice";
  panel.Choose("Vidadi:Show", QStringLiteral("Vidadi:Show all Status"));
  EXPECT_EQ(panel.CommentRows().size(), 2U);
}

TEST_F(ReviewStatesTest, TheOptionsMenuImportsComments) {
  CommentFiles files;
  ViewerDriver viewer;
  ViewerWindow& window = viewer.Open(files.Write("plain.pdf", 1, ReviewedSquare({})));
  PanelDriver panel(window);
  // Nothing selected: a right click offers the options menu too.
  for (bool pullRight : {true, false}) {
    const VerdMenu handle = panel.dock().record().GetMenu(panel.dock().handle(), pullRight);
    ASSERT_NE(handle, nullptr);
    HostMenu& menu = HostMenu::FromHandle(handle, "test");
    const auto import =
        std::find_if(menu.items().begin(), menu.items().end(),
                     [](HostMenuItem* item) { return item->name() == "Vidadi:Import"; });
    ASSERT_NE(import, menu.items().end());
    EXPECT_TRUE((*import)->IsEnabled());
    menu.Release();
  }
}

}  // namespace
}  // namespace verdant
