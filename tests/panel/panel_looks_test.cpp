// Pictures of the window with its comments panel in every sort order and
// with a thread open, for a person to look at (skipped by the tests): with
// PANEL_FILE naming a PDF file and PANEL_PICTURES a folder, run
// tests/vidadi_panel_tests --gtest_also_run_disabled_tests --gtest_filter='PanelLooks.*'.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTreeView>

#include <cstdlib>
#include <string>

#include "host/panels/panel_dock.h"
#include "host/panels/tree_list_model.h"
#include "host/window/viewer_window.h"
#include "tests/panel/panel_driver.h"
#include "tests/support/viewer_driver.h"

namespace verdant {
namespace {

using testing::PanelDriver;
using testing::ViewerDriver;

void Picture(ViewerWindow& window, const std::string& folder, const std::string& name) {
  QTest::qWait(300);
  window.grab().save(QString::fromStdString(folder + "/" + name + ".png"));
}

TEST(PanelLooks, DISABLED_EverySortOrderAndAThread) {
  const char* folder = std::getenv("PANEL_PICTURES");
  const char* file = std::getenv("PANEL_FILE");
  ASSERT_NE(folder, nullptr);
  ASSERT_NE(file, nullptr);
  ViewerDriver viewer;
  ViewerWindow& window = viewer.Open(file);
  window.resize(1300, 900);
  PanelDriver panel(window);
  for (const char* order : {"type", "page", "author", "date", "color", "marked"}) {
    panel.Choose("Vidadi:SortBy", QStringLiteral("Vidadi:Sort by ") + order);
    panel.Button("Vidadi:ExpandAll");
    Picture(window, folder, std::string("sort-by-") + order);
  }
  panel.Choose("Vidadi:SortBy", QStringLiteral("Vidadi:Sort by page"));
  panel.Button("Vidadi:CollapseAll");
  TreeNode* page = panel.Find("Page 1");
  panel.list().setExpanded(panel.dock().model().IndexOf(page), true);
  for (const auto& row : page->children)
    if (!row->children.empty()) {
      panel.list().setExpanded(panel.dock().model().IndexOf(row.get()), true);
      panel.Click(row.get());
      break;
    }
  Picture(window, folder, "thread-open");
}

}  // namespace
}  // namespace verdant
