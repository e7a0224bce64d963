// The Stamp tool and the Stamps menu in the real window: a stamp chosen in
// the menu becomes the current one, and a click places it, turned with a
// turned page so that it reads upright.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QWidgetAction>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/host/host_tables.h"
#include "core/text/scoped_pd_page.h"
#include "features/stamps/stamp_catalog.h"
#include "host/viewer/pages/page_canvas.h"
#include "host/window/viewer_window.h"
#include "platform/desktop/clipboard_picture.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/fresh_temp_folder.h"
#include "tests/support/front_page.h"
#include "tests/support/identity_fields.h"
#include "tests/support/viewer_driver.h"

namespace vidadi {
namespace {

using verdant::testing::ViewerDriver;
using vidadi::testing::FrontPageAnnots;
using vidadi::testing::ShownOnPage;

// Hand-written PDF text has no cross-reference table, so it goes to a ".loose" file beside the
// target and qpdf writes a complete file at path, rebuilding the table as it reads.
std::string Saved(const std::string& path, const std::string& content) {
  const std::string loose = path + ".loose";
  FILE* out = std::fopen(loose.c_str(), "wb");
  std::fputs(content.c_str(), out);
  std::fclose(out);
  // The exit code sits above the low eight bits of what system returns. qpdf answers 2 for errors
  // and 3 for mere warnings; the rebuilt table earns warnings, so only 2 counts as failure.
  EXPECT_EQ(std::system(("qpdf " + loose + " " + path + " 2>/dev/null").c_str()) >> 8 != 2, true);
  return path;
}

// The chain runs from the menu item through the current stamp's name to a click, and the result is
// read back from the annotation's dictionary and rectangle, not from the screen.
TEST(StampToolWindow, AStampChosenInTheMenuIsPlacedUprightOnATurnedPage) {
  const std::filesystem::path folder = verdant::testing::ProcessTempFolder("vidadi-stamp-window-");
  std::filesystem::create_directories(folder);
  // Set before the viewer is made, so that user data looked up through this variable lands in the
  // test's own folder.
  setenv("XDG_DATA_HOME", folder.c_str(), 1);
  ViewerDriver viewer;
  // The page is 400 by 600 points with a quarter turn, so it shows as 600 wide and 400 high while
  // its coordinates stay unturned.
  const std::string turned =
      Saved((folder / "turned.pdf").string(),
            "%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
            "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
            "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 400 600] /Rotate 90 >> endobj\n"
            "trailer << /Size 4 /Root 1 0 R >>\n%%EOF\n");
  verdant::ViewerWindow& window = viewer.Open(turned);
  // Choosing a stamp asks for a name the identity lacks: it has one.
  const testing::StIdentityField named(1, "Stamp Tester");

  // The Draft stamp of the menu, shown with its picture.
  QAction* draft = window.findChild<QAction*>(QStringLiteral("Vidadi:Stamp:SBDraft"));
  ASSERT_NE(draft, nullptr) << "the Stamps menu lists the stock stamps";
  EXPECT_NE(qobject_cast<QWidgetAction*>(draft), nullptr) << "a stamp item shows its picture";
  draft->trigger();
  // The choice takes effect at once, before any click on the page.
  EXPECT_EQ(CStamps::GetLastUsedStampName(), "SBDraft");

  // The middle of the 400 by 600 page, which leaves room for the stamp on every side.
  const QPoint at = ShownOnPage(viewer, 200, 300);
  viewer.ClickSteps(at, {{at, false}});
  ASSERT_EQ(FrontPageAnnots("Stamp").size(), 1u);
  const ZilObj dict = gHost.pdModel->AnnotObject(FrontPageAnnots("Stamp")[0]);
  const ZilObj name = gHost.zil->DictGet(dict, gHost.core->InternAtom("Name"));
  EXPECT_EQ(std::string(gHost.core->AtomText(gHost.zil->NameValue(name))), "SBDraft");
  const ZilObj rotate = gHost.zil->DictGet(dict, gHost.core->InternAtom("Rotate"));
  // The annotation carries the page's own turn, 90, which cancels it for the reader.
  EXPECT_EQ(gHost.zil->IntegerValue(rotate), 90);
  // The stamp at its natural size about the click, turned: taller than wide.
  FixedRect rect{};
  gHost.pdModel->GetAnnotRect(FrontPageAnnots("Stamp")[0], &rect);
  // Rectangles are in unturned page coordinates, where y grows upwards, so height is top minus
  // bottom. A stamp 150 wide and 50 high would take a box 50 wide and 150 high here.
  EXPECT_GT(rect.top.ToDouble() - rect.bottom.ToDouble(),
            rect.right.ToDouble() - rect.left.ToDouble());
  EXPECT_NEAR((rect.left.ToDouble() + rect.right.ToDouble()) / 2, 200, 2);
  std::filesystem::remove_all(folder);
}

TEST(StampToolWindow, AClickWithControlPlacesTheClipboardPicture) {
  verdant::testing::SamplePdfs samples;
  ViewerDriver viewer;
  viewer.Open(samples.WithPages(1));
  // Unequal sides, so that a swapped width and height would show in the checks below.
  QImage picture(40, 30, QImage::Format_RGB32);
  picture.fill(Qt::red);
  QGuiApplication::clipboard()->setImage(picture);
  ASSERT_TRUE(ClipboardHasPicture());
  // This is the ordinary Stamp tool; the Control key held during the click is what makes it take
  // the clipboard picture instead of the current stamp.
  ASSERT_TRUE(gHost.verdView->ActivateToolOfType(gHost.core->InternAtom("Stamp"), false));

  const QPoint at = ShownOnPage(viewer, 200, 300);
  // A drag that ends where it starts is a click, and this call can carry the modifier key.
  viewer.QueueDrag(at, at, 1, Qt::LeftButton, Qt::ControlModifier);
  ASSERT_EQ(FrontPageAnnots("Stamp").size(), 1u);
  // A point for each pixel of the picture, about the click.
  FixedRect rect{};
  gHost.pdModel->GetAnnotRect(FrontPageAnnots("Stamp")[0], &rect);
  EXPECT_NEAR(rect.right.ToDouble() - rect.left.ToDouble(), 40, 1);
  EXPECT_NEAR(rect.top.ToDouble() - rect.bottom.ToDouble(), 30, 1);
}

/// Moves the pointer over the pages without a button.
void Hover(ViewerDriver& viewer, QPoint at) {
  QWidget* view = viewer.canvas().viewport();
  // No button is given as pressed or held, so the view sees a hover and not a drag.
  QMouseEvent move(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(view, &move);
  QApplication::processEvents();
}

void Leave(ViewerDriver& viewer) {
  // Goes to the canvas itself, whereas the moves in Hover go to its viewport.
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(&viewer.canvas(), &leave);
  QApplication::processEvents();
}

/// The box of the pixels that differ between two pictures of the pages,
/// and the darkest of them (0 to 255); an empty box when none differ.
struct Difference {
  QRect box;
  // Starts at white, so the first differing pixel can only keep or lower it.
  int darkest = 255;
};
Difference Compare(const QImage& before, const QImage& after) {
  Difference found;
  // Only the area common to both pictures is compared.
  for (int y = 0; y < std::min(before.height(), after.height()); ++y)
    for (int x = 0; x < std::min(before.width(), after.width()); ++x) {
      if (before.pixel(x, y) == after.pixel(x, y)) continue;
      // Uniting with the empty starting box gives the pixel itself. Differences at (10, 20) and
      // (14, 22) make a box at (10, 20), 5 wide and 3 high.
      found.box |= QRect(x, y, 1, 1);
      found.darkest = std::min(found.darkest, qGray(after.pixel(x, y)));
    }
  return found;
}

TEST(StampToolWindow, ThePictureFollowsThePointerHalfSeenWhereTheClickPutsTheStamp) {
  const std::filesystem::path folder = verdant::testing::ProcessTempFolder("vidadi-stamp-ghost-");
  std::filesystem::create_directories(folder);
  setenv("XDG_DATA_HOME", folder.c_str(), 1);
  verdant::testing::SamplePdfs samples;
  ViewerDriver viewer;
  viewer.Open(samples.WithPages(1));
  CStamps::SetLastUsedStampName("SBDraft");
  // Taken before the tool is active, so what differs later is the pointer's picture alone.
  const QImage bare = viewer.Grab();
  ASSERT_TRUE(gHost.verdView->ActivateToolOfType(gHost.core->InternAtom("Stamp"), false));
  const QPoint at = ShownOnPage(viewer, 200, 300);
  Hover(viewer, at);
  const Difference ghost = Compare(bare, viewer.Grab());
  ASSERT_FALSE(ghost.box.isEmpty()) << "the current stamp follows the pointer";
  EXPECT_LE(std::abs(ghost.box.center().x() - at.x()), 2);
  EXPECT_LE(std::abs(ghost.box.center().y() - at.y()), 2);

  // The stamp files close (as once the Stamps menu is drawn): the picture
  // keeps its own copy, also when it is drawn anew at another zoom.
  CStamps::GetCatalog().ReleaseDocuments();
  Leave(viewer);
  viewer.Keys(QKeySequence::ZoomIn);
  // Zooming changes the whole view, so a new picture without the pointer is needed to compare
  // with.
  const QImage zoomed = viewer.Grab();
  // Two moves to different points, so that the second is a real change of position.
  Hover(viewer, at + QPoint(1, 0));
  Hover(viewer, at);
  EXPECT_FALSE(Compare(zoomed, viewer.Grab()).box.isEmpty());
  EXPECT_TRUE(viewer.failures().empty());
  viewer.Keys(QKeySequence::ZoomOut);

  // Leaving the view takes it away; the click puts the stamp where it was.
  Leave(viewer);
  // The shared baseline for the hovering picture, its removal and the placed stamp, which makes
  // their boxes comparable.
  const QImage unzoomed = viewer.Grab();
  Hover(viewer, at);
  const Difference shown = Compare(unzoomed, viewer.Grab());
  ASSERT_FALSE(shown.box.isEmpty());
  Leave(viewer);
  EXPECT_TRUE(Compare(unzoomed, viewer.Grab()).box.isEmpty()) << "gone once the pointer left";
  Hover(viewer, at);
  viewer.ClickSteps(at, {{at, false}});
  ASSERT_EQ(FrontPageAnnots("Stamp").size(), 1u);
  const Difference placed = Compare(unzoomed, viewer.Grab());
  EXPECT_NEAR(placed.box.center().x(), shown.box.center().x(), 3);
  EXPECT_NEAR(placed.box.center().y(), shown.box.center().y(), 3);
  EXPECT_NEAR(placed.box.width(), shown.box.width(), 4);
  // Lower is darker: black drawn half see-through over white comes to about 128, and drawn fully
  // to 0.
  EXPECT_LT(placed.darkest, shown.darkest) << "the picture is drawn half see-through";
  std::filesystem::remove_all(folder);
}

TEST(StampToolWindow, TheClipboardToolPlacesThePictureOnlyWhileThereIsOne) {
  verdant::testing::SamplePdfs samples;
  ViewerDriver viewer;
  verdant::ViewerWindow& window = viewer.Open(samples.WithPages(1));
  QAction* button = window.findChild<QAction*>(QStringLiteral("Vidadi:Tool:StampFromClipboard"));
  ASSERT_NE(button, nullptr) << "the clipboard stamp has its own button";
  // The button follows the clipboard with a delay, so this polls up to 100 times with 5 ms pauses.
  // It returns the state the button ended in, not whether the wait succeeded.
  const auto settle = [&](bool enabled) {
    for (int i = 0; i < 100 && button->isEnabled() != enabled; ++i) {
      QApplication::processEvents(QEventLoop::AllEvents, 10);
      usleep(5000);
    }
    return button->isEnabled();
  };
  // The clipboard outlives a single test, so a picture left by an earlier one is removed first.
  QGuiApplication::clipboard()->clear();
  EXPECT_FALSE(settle(false)) << "no picture, no clipboard stamp";
  const SXAtom type = gHost.core->InternAtom("StampFromClipboard");

  QImage picture(60, 20, QImage::Format_RGB32);
  picture.fill(Qt::blue);
  QGuiApplication::clipboard()->setImage(picture);
  EXPECT_TRUE(settle(true));
  button->trigger();
  VerdToolRecord* tool = gHost.verdView->GetActiveTool();
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(tool->GetType(tool), type);
  const QPoint at = ShownOnPage(viewer, 200, 300);
  // No modifier key this time: the tool itself stands for the clipboard picture.
  viewer.QueueDrag(at, at, 1);
  ASSERT_EQ(FrontPageAnnots("Stamp").size(), 1u);
  FixedRect rect{};
  gHost.pdModel->GetAnnotRect(FrontPageAnnots("Stamp")[0], &rect);
  // One point for each pixel again, so 60 by 20.
  EXPECT_NEAR(rect.right.ToDouble() - rect.left.ToDouble(), 60, 1);
  EXPECT_NEAR(rect.top.ToDouble() - rect.bottom.ToDouble(), 20, 1);
  const ZilObj dict = gHost.pdModel->AnnotObject(FrontPageAnnots("Stamp")[0]);
  const ZilObj name = gHost.zil->DictGet(dict, gHost.core->InternAtom("Name"));
  // The name marks the clipboard as the source, where a stock stamp carries its own name, such as
  // SBDraft.
  EXPECT_EQ(std::string(gHost.core->AtomText(gHost.zil->NameValue(name))), "#clipboard");
  const ZilObj subject = gHost.zil->DictGet(dict, gHost.core->InternAtom("Subj"));
  // Only the presence of a string is checked, not its wording.
  EXPECT_EQ(gHost.zil->ObjectType(subject), kZilString) << "titled as an image stamp";
}

}  // namespace
}  // namespace vidadi
