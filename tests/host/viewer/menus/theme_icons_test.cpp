// Icons follow the palette: on a dark one their dark grey ink is drawn in
// the palette's text colour, so they stay visible on dark menus and
// toolbars, while their colours stay as drawn.
#include <gtest/gtest.h>

#include <QColor>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPalette>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/icons/host_icons.h"
#include "tests/support/viewer_driver.h"

namespace verdant {
namespace {

constexpr int kSide = 22;

/// The mean lightness of a picture's visible grey pixels, and whether a
/// red one is there, as drawn.
struct Ink {
  double lightness = -1;
  bool red = false;
};

Ink InkOf(const QImage& picture) {
  Ink ink;
  double sum = 0;
  int count = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const QColor pixel = picture.pixelColor(x, y);
      if (pixel.alpha() < 128) continue;
      if (pixel.red() > 150 && pixel.green() < 80) ink.red = true;
      if (pixel.hslSaturation() > 48) continue;
      sum += pixel.lightness();
      ++count;
    }
  if (count > 0) ink.lightness = sum / count;
  return ink;
}

TEST(ThemeIcons, OnADarkPaletteAnIconsDarkInkIsDrawnLight) {
  testing::ViewerDriver viewer;  // the application
  // Dark grey strokes and a red mark, as the theme's icons are drawn.
  QImage drawn(kSide, kSide, QImage::Format_ARGB32);
  drawn.fill(Qt::transparent);
  for (int i = 2; i < kSide - 2; ++i) {
    drawn.setPixelColor(i, 4, QColor(35, 38, 41));
    drawn.setPixelColor(i, 5, QColor(35, 38, 41));
    drawn.setPixelColor(i, 18, QColor(218, 68, 83));
  }
  QTemporaryDir folder;
  const std::string path = folder.filePath(QStringLiteral("ink.png")).toStdString();
  ASSERT_TRUE(drawn.save(QString::fromStdString(path)));
  const VerdIcon icon = NewIconFromFile(path.c_str());
  const QPalette before = QGuiApplication::palette();
  Ink seen[2];
  int index = 0;
  for (const QColor window : {QColor(239, 240, 241), QColor(35, 38, 41)}) {
    QPalette palette = before;
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::ButtonText,
                     window.lightness() < 128 ? QColor(252, 252, 252) : QColor(35, 38, 41));
    QGuiApplication::setPalette(palette);
    seen[index++] = InkOf(IconOf(icon).pixmap(kSide).toImage());
  }
  QGuiApplication::setPalette(before);
  ReleaseHostIcon(icon);
  EXPECT_LT(seen[0].lightness, 60) << "a light palette shows the ink as drawn";
  EXPECT_GT(seen[1].lightness, 200) << "a dark palette shows it light";
  EXPECT_TRUE(seen[0].red && seen[1].red) << "colours stay";
}

TEST(ThemeIcons, TheImageListIsReadOnceAndAgainWhenItChanges) {
  QTemporaryDir folder;
  const std::string root = folder.path().toStdString();
  std::filesystem::create_directories(root + "/images");
  const auto Write = [&](const std::string& text) {
    std::ofstream(root + "/images/images.txt", std::ios::trunc) << text;
  };
  Write("# pictures\nA_One = one.svg\n  A_Two =  theme:actions/16/two.svg \nA_One = later.svg\n");
  const struct {
    const char* name;
    std::string file;
  } first[] = {{"A_One", root + "/images/one.svg"},  // the first line of a name counts
               {"A_Two", "/usr/share/icons/breeze/actions/16/two.svg"},
               {"A_Three", ""},
               {"# pictures", ""}};
  for (int round = 0; round < 2; ++round)  // the second round answers from what was read
    for (const auto& c : first) EXPECT_EQ(ImageFileFor(root, c.name), c.file) << c.name;
  Write("A_Three = three.svg\n");  // rewritten: read again
  EXPECT_EQ(ImageFileFor(root, "A_Three"), root + "/images/three.svg");
  EXPECT_EQ(ImageFileFor(root, "A_One"), "");
  std::filesystem::remove(root + "/images/images.txt");
  EXPECT_EQ(ImageFileFor(root, "A_Three"), "");
}

}  // namespace
}  // namespace verdant
