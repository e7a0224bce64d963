// Figures of the comments panel, run by scripts/bench (skipped by the
// tests): filling the list, sorting it again and filtering it with 10,000
// comments cost at most twelve times what 1,000 do, also when one author
// wrote them all; adding one comment places one row, in time that does not
// grow with the list.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "host/panels/panel_dock.h"
#include "host/panels/tree_list_model.h"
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

constexpr int kFew = 1000;
constexpr int kMany = 10000;
constexpr double kMostGrowth = 12;
// Adding, changing or deleting one comment costs what one costs, not what
// the list holds.
constexpr double kMostEditGrowth = 1.5;
constexpr int kEdits = 9;  // the median counts
// A hundred comments a page at every count: the page view's own work for a
// change grows with the comments of its page, which the list's figure
// leaves out.
constexpr int kPerPage = 100;

double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// `count` notes spread over the pages, by one author or by twenty.
std::vector<CommentEntry> Notes(int count, bool oneAuthor) {
  std::vector<CommentEntry> notes;
  for (int i = 0; i < count; ++i) {
    const int x = 20 + (i % 50) * 11;
    const int y = 40 + (i / 50 % 40) * 17;
    const std::string author = oneAuthor ? "Ann" : "Author " + std::to_string(i % 20);
    notes.push_back({i % (count / kPerPage),
                     "<< /Type /Annot /Subtype /Square /Rect [" + std::to_string(x) + " " +
                         std::to_string(y) + " " + std::to_string(x + 8) + " " +
                         std::to_string(y + 8) + "] /C [1 0 0] /T (" + author + ") /M (D:202612" +
                         std::to_string(10 + i % 18) + "100000Z) /Contents (note " +
                         std::to_string(i) + ") /NM (n" + std::to_string(i) + ") >>"});
  }
  return notes;
}

/// One comment added, changed and deleted with the list showing: medians.
struct Edits {
  double add, change, remove;
};

struct Laps {
  double fill, resort, filter;
  Edits edit;
  double total() const { return fill + resort + filter; }
};

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

Laps Measure(CommentFiles& files, int count, bool oneAuthor) {
  ViewerDriver viewer;
  ViewerWindow& window = viewer.Open(files.Write("figures-" + std::to_string(count) + ".pdf",
                                                 count / kPerPage, Notes(count, oneAuthor)));
  Laps laps{};
  auto start = std::chrono::steady_clock::now();
  PanelDriver panel(window);
  // Comments the background pass wraps later join from idle time: the list
  // is full once every one is listed.
  const auto listed = [&] {
    std::size_t rows = 0;
    panel.dock().model().Walk(nullptr, [&](TreeNode* node) {
      rows += node->Depth() > 0 ? 1 : 0;
      return true;
    });
    return rows;
  };
  EXPECT_TRUE(QTest::qWaitFor([&] { return listed() == static_cast<std::size_t>(count); }, 60000))
      << listed();
  laps.fill = Since(start);
  start = std::chrono::steady_clock::now();
  panel.Choose("Vidadi:SortBy", QStringLiteral("Vidadi:Sort by author"));
  panel.Choose("Vidadi:SortBy", QStringLiteral("Vidadi:Sort by date"));
  laps.resort = Since(start);
  start = std::chrono::steady_clock::now();
  panel.Choose("Vidadi:Show", oneAuthor ? QStringLiteral("Ann") : QStringLiteral("Author 0"));
  panel.Choose("Vidadi:Show", QStringLiteral("Vidadi:Show all Reviewers"));
  laps.filter = Since(start);
  panel.Choose("Vidadi:SortBy", QStringLiteral("Vidadi:Sort by page"));
  TreeNode* header = panel.Find("Page 1");
  // The list is shown (laid out and painted) before a comment joins it.
  QApplication::processEvents();
  QApplication::processEvents();
  std::vector<double> adds, changes, removals;
  const auto timed = [&](std::vector<double>& into, const std::string& source) {
    const auto began = std::chrono::steady_clock::now();
    panel.Script(source);
    into.push_back(Since(began));
  };
  for (int i = 0; i < kEdits; ++i) {
    const std::string name = "'figure" + std::to_string(i) + "'";
    timed(adds,
          "this.addAnnot({type: 'Square', page: 0, rect: [300, 700, 320, 720], author: "
          "'Ann', name: " +
              name + "});");
    timed(changes, "this.getAnnot(0, " + name + ").contents = 'changed';");
    timed(removals, "this.getAnnot(0, " + name + ").destroy();");
  }
  laps.edit = {Median(adds), Median(changes), Median(removals)};
  EXPECT_EQ(panel.Find("Page 1"), header);  // single rows placed, the list kept
  EXPECT_EQ(listed(), static_cast<std::size_t>(count));
  return laps;
}

TEST(PanelFigures, DISABLED_FillingSortingAndFilteringScale) {
  CommentFiles files;
  for (const bool oneAuthor : {false, true}) {
    const Laps few = Measure(files, kFew, oneAuthor);
    const Laps many = Measure(files, kMany, oneAuthor);
    const double growth = many.total() / few.total();
    std::printf(
        "comments panel%s: %d comments %.3f s, %d comments %.3f s: %.2fx (target <= %.0fx; fill "
        "%.1fx, re-sort %.1fx, filter %.1fx)\n",
        oneAuthor ? " (one author)" : "", kFew, few.total(), kMany, many.total(), growth,
        kMostGrowth, many.fill / few.fill, many.resort / few.resort, many.filter / few.filter);
    const std::pair<const char*, double Edits::*> edits[] = {
        {"adding", &Edits::add}, {"changing", &Edits::change}, {"deleting", &Edits::remove}};
    for (const auto& [what, lap] : edits) {
      std::printf(
          "comments panel%s: %s one comment with %d listed %.3f s, with %d %.3f s: %.2fx "
          "(target <= %.1fx)\n",
          oneAuthor ? " (one author)" : "", what, kMany, many.edit.*lap, kFew, few.edit.*lap,
          many.edit.*lap / few.edit.*lap, kMostEditGrowth);
      EXPECT_LE(many.edit.*lap, few.edit.*lap * kMostEditGrowth) << what;
    }
    EXPECT_LE(growth, kMostGrowth);
  }
}

}  // namespace
}  // namespace verdant
