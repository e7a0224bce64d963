// In a Japanese interface a toolbar button beside the Stamp tool opens and
// closes the stamps palette and shows whether it is open, also when the
// palette was closed by its own window. A program of its own: the
// interface language is read when the plug-in starts.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QToolBar>

#include <cstdlib>

#include "features/stamps/palette/stamps_palette.h"
#include "host/widgets/host_view.h"
#include "host/window/viewer_window.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/viewer_driver.h"
#include "ui/views/view_suites.h"

namespace vidadi {
namespace {

using verdant::testing::ViewerDriver;

TEST(StampPaletteButton, OpensAndClosesThePaletteAndShowsItsState) {
  // The messages' language alone: under a whole Japanese locale fontconfig's
  // clean-up at the end of this test program fails.
  unsetenv("LC_ALL");
  setenv("LC_MESSAGES", "ja_JP.UTF-8", 1);
  verdant::testing::SamplePdfs samples;
  ViewerDriver viewer;
  verdant::ViewerWindow& window = viewer.Open(samples.WithPages(1));
  QAction* button = window.findChild<QAction*>(QStringLiteral("Vidadi:Tool:StampPalette"));
  ASSERT_NE(button, nullptr);
  // It stands right after the Stamp tool.
  QAction* stamp = window.findChild<QAction*>(QStringLiteral("Vidadi:Tool:Stamp"));
  ASSERT_NE(stamp, nullptr);
  bool follows = false;
  for (QToolBar* bar : window.findChildren<QToolBar*>()) {
    const QList<QAction*> actions = bar->actions();
    const qsizetype at = actions.indexOf(stamp);
    if (at >= 0 && at + 1 < actions.size()) follows = actions[at + 1] == button;
  }
  EXPECT_TRUE(follows);
  EXPECT_FALSE(button->isChecked());

  button->trigger();
  EXPECT_TRUE(CVXStampsPalette::IsShown());
  EXPECT_TRUE(button->isChecked());
  button->trigger();
  EXPECT_FALSE(CVXStampsPalette::IsShown());
  EXPECT_FALSE(button->isChecked());

  // Closed by its window's close box, the button follows.
  button->trigger();
  ASSERT_TRUE(CVXStampsPalette::IsShown());
  QWidget* palette = verdant::widgets::HostView::From(
                         GetWindowSuite()->ContentView(CVXStampsPalette::Get().window()), "test")
                         .widget()
                         ->window();
  ASSERT_NE(palette, nullptr);
  palette->close();
  QApplication::processEvents();
  EXPECT_FALSE(CVXStampsPalette::IsShown());
  EXPECT_FALSE(button->isChecked());
  CVXStampsPalette::Release();
}

}  // namespace
}  // namespace vidadi
