// The stamps palette in the real window: it opens from the Stamps menu on
// the last application category, a click on a picture makes that stamp
// the current one and the Stamp tool the active one, and the favourites
// follow the catalogue.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QToolButton>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "host_tables.h"
#include "host_view.h"
#include "palette_columns.h"
#include "sample_pdfs.h"
#include "stamp_catalog.h"
#include "stamps_palette.h"
#include "viewer_driver.h"
#include "viewer_window.h"

namespace vidadi {
namespace {

using verdant::testing::ViewerDriver;

TEST(StampsPalette, ColumnsRoundUpFromThreeQuarters) {
  struct Case {
    std::int32_t width, cell;
    std::int32_t columns;
  } const cases[] = {
      {620, 196, 3}, {570, 196, 3}, {560, 196, 2}, {550, 196, 2},
      {620, 0, 3},   {100, 196, 1}, {0, 0, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PaletteColumns(c.width, c.cell), c.columns) << c.width << " / " << c.cell;
}

/// Lets the event loop run until the palette shows that many pictures.
void WaitForPictures(const CVXStampsPalette& palette, std::size_t count) {
  for (int i = 0; i < 200 && palette.ShownStamps().size() != count; ++i) {
    QApplication::processEvents(QEventLoop::AllEvents, 10);
    usleep(5000);
  }
}

QToolButton* Picture(const CVXStampsPalette& palette, const std::string& name) {
  const VXView view = palette.PictureOf(name);
  if (view == nullptr) return nullptr;
  return qobject_cast<QToolButton*>(verdant::widgets::HostView::From(view, "test").widget());
}

TEST(StampsPalette, APictureClickedChoosesTheStampAndTheStampTool) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("vidadi-palette-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  setenv("XDG_DATA_HOME", folder.c_str(), 1);
  verdant::testing::SamplePdfs samples;
  ViewerDriver viewer;
  verdant::ViewerWindow& window = viewer.Open(samples.WithPages(1));
  QAction* show = window.findChild<QAction*>(QStringLiteral("Vidadi:ShowStampsPalette"));
  ASSERT_NE(show, nullptr) << "the Stamps menu opens the palette";
  show->trigger();
  CVXStampsPalette& palette = CVXStampsPalette::Get();
  ASSERT_TRUE(palette.shown());

  // No favourites and no category seen before: the last application one.
  std::string last;
  for (const std::string& title : CStamps::GetApplicationCategories())
    if (!CStamps::IsStandardCategory(title)) last = title;
  EXPECT_EQ(palette.category(), last);
  const std::vector<std::string> shown = palette.ShownStamps();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.size(), CStamps::GetCategoryStamps(last).size());

  QToolButton* picture = Picture(palette, shown.back());
  ASSERT_NE(picture, nullptr);
  EXPECT_TRUE(picture->isVisible());
  EXPECT_GT(picture->iconSize().width(), 32) << "the picture is shown whole";
  picture->click();
  EXPECT_EQ(CStamps::GetLastUsedStampName(), shown.back());
  VerdToolRecord* tool = gHost.verdView->GetActiveTool();
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(tool->GetType(tool), gHost.core->InternAtom("Stamp"));
  EXPECT_EQ(palette.MarkedStamp(), shown.back());

  // The favourites: empty, then the stamp made favourite shows there.
  palette.ShowCategory("");
  EXPECT_TRUE(palette.ShownStamps().empty());
  CStamps::SetFavorite(CStamps::FindStamp(shown.front()), true);
  WaitForPictures(palette, 1);
  EXPECT_EQ(palette.ShownStamps(), std::vector<std::string>{shown.front()});
  CStamps::SetFavorite(CStamps::FindStamp(shown.front()), false);
  WaitForPictures(palette, 0);
  EXPECT_TRUE(palette.ShownStamps().empty());
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace vidadi
