// The application's style in a light and a dark palette: a menu's empty
// check boxes show an outline against the menu, a checked one its mark, and
// the light palette is drawn as the desktop's style draws it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QStyleFactory>

#include <memory>

#include "host/widgets/theme/visible_check_style.h"

namespace verdant::widgets {
namespace {

QPalette DarkPalette() {
  QPalette dark;
  dark.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
  dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
  dark.setColor(QPalette::Base, QColor(0x2d, 0x2d, 0x2d));
  dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
  dark.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3a));
  dark.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
  dark.setColor(QPalette::Highlight, QColor(0x1c, 0x71, 0xd8));
  return dark;
}

/// The largest difference in lightness between the menu's background and
/// any pixel left of the item's text: where the check box is drawn.
int CheckColumnContrast(QStyle& style, const QPalette& palette, bool checked) {
  QMenu menu;
  menu.setStyle(&style);
  menu.setPalette(palette);
  QAction* item = menu.addAction(QStringLiteral("Grid"));
  item->setCheckable(true);
  item->setChecked(checked);
  menu.ensurePolished();
  menu.resize(menu.sizeHint());
  const QImage picture = menu.grab().toImage();
  const QRect row = menu.actionGeometry(item);
  const int background = picture.pixelColor(row.right() - 2, row.center().y()).lightness();
  int most = 0;
  const int column = style.pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &menu) + 8;
  for (int y = row.top(); y <= row.bottom(); ++y)
    for (int x = row.left(); x < row.left() + column && x < picture.width(); ++x)
      most = std::max(most, std::abs(picture.pixelColor(x, y).lightness() - background));
  return most;
}

TEST(VisibleCheckStyle, AMenusEmptyCheckBoxShowsInADarkPaletteAndTheLightOneIsUntouched) {
  int argc = 1;
  char name[] = "test";
  char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  const QApplication application(argc, argv);
  VisibleCheckStyle style;
  const std::unique_ptr<QStyle> plain(QStyleFactory::create(style.baseStyle()->name()));
  ASSERT_NE(plain, nullptr);
  const QPalette light = plain->standardPalette();
  const QPalette dark = DarkPalette();
  EXPECT_FALSE(VisibleCheckStyle::IsDark(light));
  EXPECT_TRUE(VisibleCheckStyle::IsDark(dark));

  constexpr int kVisible = 60;  // of 255: an outline one sees at a glance
  EXPECT_GE(CheckColumnContrast(style, dark, false), kVisible);
  EXPECT_GE(CheckColumnContrast(style, dark, true), kVisible);
  // The light palette's boxes are the desktop style's own, pixel for pixel.
  for (const bool checked : {false, true})
    EXPECT_EQ(CheckColumnContrast(style, light, checked),
              CheckColumnContrast(*plain, light, checked));
}

}  // namespace
}  // namespace verdant::widgets
