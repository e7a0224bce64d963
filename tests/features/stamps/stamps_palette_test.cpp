// The stamps palette in the real window: it opens from the Stamps menu on
// the last application category, a click on a picture makes that stamp
// the current one and the Stamp tool the active one, and the favourites
// follow the catalogue.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QElapsedTimer>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/host/host_tables.h"
#include "core/prefs/pref_mgr.h"
#include "features/stamps/palette/palette_columns.h"
#include "features/stamps/palette/stamps_palette.h"
#include "features/stamps/stamp_catalog.h"
#include "features/stamps/stamp_texts.h"
#include "host/widgets/host_view.h"
#include "host/window/viewer_window.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/fresh_temp_folder.h"
#include "tests/support/identity_fields.h"
#include "tests/support/viewer_driver.h"
#include "ui/alerts/alert_scope.h"
#include "ui/views/view_suites.h"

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

/// Lets the event loop run (the host's deferred calls with it) until the
/// condition holds, for at most a second; answers whether it held.
bool Await(const std::function<bool()>& condition) {
  for (int i = 0; i < 200 && !condition(); ++i) {
    QApplication::processEvents(QEventLoop::AllEvents, 10);
    usleep(5000);
  }
  return condition();
}

/// Choosing a stamp asks for a name the identity lacks: it has one.
constexpr std::int32_t kNameField = 1;
constexpr const char* kTester = "Palette Tester";

QToolButton* Picture(const CVXStampsPalette& palette, const std::string& name) {
  const VXView view = palette.PictureOf(name);
  if (view == nullptr) return nullptr;
  return qobject_cast<QToolButton*>(verdant::widgets::HostView::From(view, "test").widget());
}

TEST(StampsPalette, APictureClickedChoosesTheStampAndTheStampTool) {
  const std::filesystem::path folder = verdant::testing::ProcessTempFolder("vidadi-palette-");
  std::filesystem::create_directories(folder);
  setenv("XDG_DATA_HOME", folder.c_str(), 1);
  verdant::testing::SamplePdfs samples;
  ViewerDriver viewer;
  verdant::ViewerWindow& window = viewer.Open(samples.WithPages(1));
  const testing::StIdentityField named(kNameField, kTester);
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
  EXPECT_TRUE(picture->isEnabled());
  picture->click();
  EXPECT_EQ(CStamps::GetLastUsedStampName(), shown.back());
  VerdToolRecord* tool = gHost.verdView->GetActiveTool();
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(tool->GetType(tool), gHost.core->InternAtom("Stamp"));
  EXPECT_EQ(palette.MarkedStamp(), shown.back());
  // Marked only while the Stamp tool is the one in use.
  ASSERT_TRUE(gHost.verdView->ActivateToolOfType(gHost.core->InternAtom("Hand"), true));
  EXPECT_EQ(palette.MarkedStamp(), "");
  ASSERT_TRUE(gHost.verdView->ActivateToolOfType(gHost.core->InternAtom("Stamp"), true));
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

TEST(StampsPalette, WithoutAKeptFrameItOpensAnEighthInAndSevenEighthsDown) {
  struct Case {
    DeviceRect area;
    DeviceRect frame;
  } const cases[] = {
      {{0, 0, 1024, 768}, {128, 342, 428, 672}},
      {{100, 50, 1700, 1050}, {300, 595, 600, 925}},
  };
  for (const Case& c : cases) {
    const DeviceRect frame = CVXStampsPalette::DefaultFrame(c.area);
    EXPECT_EQ(frame.left, c.frame.left);
    EXPECT_EQ(frame.top, c.frame.top);
    EXPECT_EQ(frame.right, c.frame.right);
    EXPECT_EQ(frame.bottom, c.frame.bottom);
  }
}

/// Right-clicks a picture and chooses an item of the menu that shows (by
/// its text; none: the menu is closed). Answers what the menu offered.
QStringList RightClick(QToolButton* picture, const QString& choose) {
  QStringList offered;
  std::function<void()> answer;
  answer = [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) return QTimer::singleShot(20, answer);
    for (QAction* action : menu->actions())
      if (!action->isSeparator()) offered << action->text();
    for (QAction* action : menu->actions())
      if (action->text() == choose) {
        menu->setActiveAction(action);
        QTest::keyClick(menu, Qt::Key_Return);
        return;
      }
    menu->close();
  };
  QTimer::singleShot(20, answer);
  QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(4, 4),
                          picture->mapToGlobal(QPoint(4, 4)));
  QApplication::sendEvent(picture, &click);
  return offered;
}

TEST(StampsPalette, ARightClickOffersWhatSuitsTheStampAndImportMakesOneInTheCategory) {
  const std::filesystem::path folder = verdant::testing::ProcessTempFolder("vidadi-palette-menu-");
  std::filesystem::create_directories(folder);
  setenv("XDG_DATA_HOME", folder.c_str(), 1);
  CVXStampsPalette::Release();  // a palette of its own, for this catalogue
  CStamps::ReleaseCatalog();
  verdant::testing::SamplePdfs samples;
  ViewerDriver viewer;
  const std::string page = samples.WithPages(1);
  viewer.Open(page);
  const testing::StIdentityField named(kNameField, kTester);
  CVXStampsPalette& palette = CVXStampsPalette::Get();
  palette.Show();
  ASSERT_FALSE(palette.ShownStamps().empty());
  const std::string stock = palette.ShownStamps().front();

  // A stamp of the application: chosen, made a favourite, no more.
  const QStringList first = RightClick(Picture(palette, stock), QStringLiteral("Add to Favorites"));
  EXPECT_EQ(first, (QStringList{QStringLiteral("Select"), QStringLiteral("Add to Favorites"),
                                QStringLiteral("Edit Identity...")}));
  EXPECT_TRUE(CStamps::IsFavorite(CStamps::FindStamp(stock)));
  // A favourite already is not offered twice; it may leave the favourites.
  const QStringList again =
      RightClick(Picture(palette, stock), QStringLiteral("Remove from Favorites"));
  EXPECT_FALSE(again.contains(QStringLiteral("Add to Favorites")));
  EXPECT_FALSE(CStamps::IsFavorite(CStamps::FindStamp(stock)));
  RightClick(Picture(palette, stock), QStringLiteral("Select"));
  EXPECT_EQ(CStamps::GetLastUsedStampName(), stock);

  // Import makes a stamp of a file in the category shown.
  std::string preset;
  viewer.AnswerFileDialog(page);
  ViewerDriver::AnswerDialogWith("prvw", [&](QDialog* dialog) {
    auto* category = qobject_cast<QComboBox*>(ViewerDriver::Item(dialog, "cate"));
    if (category != nullptr) preset = category->currentText().toStdString();
    ViewerDriver::ClickItem(dialog, "okay");
  });
  auto* import = qobject_cast<QPushButton*>(
      verdant::widgets::HostView::From(palette.FindItem(VerdFourCC("impb")), "test").widget());
  ASSERT_NE(import, nullptr);
  import->click();
  EXPECT_EQ(preset, palette.category());
  std::string mine;
  for (CStamp* stamp : CStamps::GetCategoryStamps(palette.category()))
    if (stamp->IsUserStamp()) mine = stamp->GetName();
  ASSERT_FALSE(mine.empty()) << "the new stamp joined the category shown";

  // The user's own stamp may be edited and deleted too.
  WaitForPictures(palette, CStamps::GetCategoryStamps(palette.category()).size());
  ASSERT_NE(Picture(palette, mine), nullptr);
  const QStringList own = RightClick(Picture(palette, mine), QStringLiteral("Delete"));
  EXPECT_TRUE(own.contains(QStringLiteral("Edit")));
  EXPECT_EQ(CStamps::FindStamp(mine), nullptr);
  CVXStampsPalette::Release();
  CStamps::ReleaseCatalog();
  std::filesystem::remove_all(folder);
}

// The dynamic stamps' pictures say who the user is: a new identity shows in
// the palette without starting again.
TEST(StampsPalette, ADynamicStampsPictureShowsANewIdentity) {
  CVXStampsPalette::Release();
  verdant::testing::SamplePdfs samples;
  ViewerDriver viewer;
  viewer.Open(samples.WithPages(1));
  CStamp* received = CStamps::FindStamp("#DReceived");
  ASSERT_NE(received, nullptr);
  CVXStampsPalette& palette = CVXStampsPalette::Get();
  palette.Show();
  palette.ShowCategory(received->GetCategory());
  QToolButton* before = Picture(palette, "#DReceived");
  ASSERT_NE(before, nullptr);
  const QImage was = before->icon().pixmap(before->iconSize()).toImage();

  constexpr std::int32_t kFullName = 1;
  gHost.verdView->SetIdentityField(
      kFullName, stamps::HostTextOf("Quentin Zebulon Marlowe-Featherstone").get());
  QToolButton* after = before;
  for (int i = 0; i < 200 && after == before; ++i) {
    QApplication::processEvents(QEventLoop::AllEvents, 10);
    usleep(5000);
    after = Picture(palette, "#DReceived");
  }
  ASSERT_NE(after, nullptr);
  EXPECT_NE(after->icon().pixmap(after->iconSize()).toImage(), was);
  gHost.verdView->SetIdentityField(kFullName, stamps::HostTextOf("").get());
  CVXStampsPalette::Release();
}

// A document received for approval turns the palette to the approval
// stamps: the approver's current stamp becomes one of them, unless it is
// one already. Documents in no review leave the palette as it was.
TEST(StampsPalette, TurnsToTheApprovalStampsKeepingACurrentApprovalStamp) {
  CVXStampsPalette::Release();
  verdant::testing::SamplePdfs samples;
  ViewerDriver viewer;
  viewer.Open(samples.WithPages(1));
  const std::vector<CStamp*> approvals = CStamps::GetCategoryStamps("Approval Stamps");
  ASSERT_GE(approvals.size(), 2u);
  CVXStampsPalette& palette = CVXStampsPalette::Get();
  palette.Show();
  palette.ShowCategory("Business Stamps");
  CStamps::SetLastUsedStampName("SBDraft");

  viewer.Open(samples.WithPages(2));  // in no review
  for (int i = 0; i < 20; ++i) QApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_EQ(palette.category(), "Business Stamps");
  EXPECT_EQ(CStamps::GetLastUsedStampName(), "SBDraft");

  ASSERT_TRUE(palette.ShowApprovalStamps());
  EXPECT_EQ(palette.category(), "Approval Stamps");
  EXPECT_EQ(palette.ShownStamps().size(), approvals.size());
  EXPECT_EQ(CStamps::GetLastUsedStampName(), approvals.front()->GetName());

  CStamps::SetLastUsedStamp(approvals.back());
  palette.ShowCategory("Business Stamps");
  ASSERT_TRUE(palette.ShowApprovalStamps());
  EXPECT_EQ(CStamps::GetLastUsedStampName(), approvals.back()->GetName());
  CVXStampsPalette::Release();
}

TEST(StampsPalette, WideStampsStayInTheWindowsWidth) {
  CVXStampsPalette::Release();
  verdant::testing::SamplePdfs samples;
  ViewerDriver viewer;
  viewer.Open(samples.WithPages(1));
  CVXStampsPalette& palette = CVXStampsPalette::Get();
  palette.Show();
  palette.ShowCategory("Dynamic Stamps");
  for (int i = 0; i < 20; ++i) QApplication::processEvents(QEventLoop::AllEvents, 10);
  const std::vector<std::string> dynamic = palette.ShownStamps();
  ASSERT_FALSE(dynamic.empty());
  QWidget* window = Picture(palette, dynamic.front())->window();
  const int width = window->width();
  // The business stamps are the widest: the window keeps its width and
  // shows them in as many columns as that width holds, one here.
  palette.ShowCategory("Business Stamps");
  for (int i = 0; i < 20; ++i) QApplication::processEvents(QEventLoop::AllEvents, 10);
  const std::vector<std::string> shown = palette.ShownStamps();
  ASSERT_GE(shown.size(), 2u);
  EXPECT_EQ(window->width(), width);
  EXPECT_LE(window->width(), window->screen()->availableGeometry().width());
  EXPECT_EQ(Picture(palette, shown[0])->x(), Picture(palette, shown[1])->x());
  CVXStampsPalette::Release();
}

// However many stamps a category holds, the palette keeps the size it
// opened with and its pictures scroll: the window and its close box stay on
// the screen, the current stamp is scrolled into view, and a wider window
// takes more pictures in a row.
TEST(StampsPalette, ACategoryOfManyStampsScrollsInsideTheWindow) {
  CVXStampsPalette::Release();
  verdant::testing::SamplePdfs samples;
  ViewerDriver viewer;
  viewer.Open(samples.WithPages(1));
  std::string fullest;
  std::size_t most = 0;
  for (const std::string& title : CStamps::GetApplicationCategories()) {
    const std::size_t count = CStamps::GetCategoryStamps(title).size();
    if (!CStamps::IsStandardCategory(title) && count > most) {
      fullest = title;
      most = count;
    }
  }
  ASSERT_GE(most, 4u);
  const std::string last = CStamps::GetCategoryStamps(fullest).back()->GetName();
  CStamps::SetLastUsedStampName(last);
  CVXStampsPalette& palette = CVXStampsPalette::Get();
  palette.Show();
  palette.ShowCategory(fullest);
  WaitForPictures(palette, most);
  QToolButton* current = Picture(palette, last);
  ASSERT_NE(current, nullptr);
  QWidget* window = current->window();
  auto* area = window->findChild<QScrollArea*>(QStringLiteral("scrl"));
  ASSERT_NE(area, nullptr);
  // Laid out, the pictures are taller than the opening, the window is not.
  EXPECT_TRUE(Await([&] { return area->verticalScrollBar()->maximum() > 0; }))
      << "more pictures than the opening shows";
  EXPECT_TRUE(Await([&] {
    return area->viewport()->rect().contains(
        QRect(current->mapTo(area->viewport(), QPoint(0, 0)), current->size()));
  })) << "the current stamp is scrolled into view";
  EXPECT_GT(area->verticalScrollBar()->value(), 0);
  EXPECT_TRUE(window->screen()->availableGeometry().contains(window->frameGeometry()))
      << "the whole window, its close box too, is on the screen";
  EXPECT_LE(window->height(), 330);

  // Pictures beside the first one, not under it.
  const auto besideTheFirst = [&] {
    const QToolButton* first = Picture(palette, palette.ShownStamps().front());
    int count = 0;
    for (const std::string& name : palette.ShownStamps())
      count += Picture(palette, name)->x() >= first->x() + first->width();
    return count;
  };
  EXPECT_EQ(besideTheFirst(), 0) << "one column";
  window->resize(window->width() + 2 * current->width() + 40, window->height());
  EXPECT_TRUE(Await([&] { return besideTheFirst() > 0; })) << "a wider window takes more in a row";
  CVXStampsPalette::Release();
}

// With two documents open, a picture clicked while the palette has the
// focus chooses the Stamp tool in the window used last, where the next
// click on a page places the stamp; not in the first window opened.
TEST(StampsPalette, APictureChosenInThePaletteServesTheWindowUsedLast) {
  CVXStampsPalette::Release();
  verdant::testing::SamplePdfs samples;
  ViewerDriver viewer;
  verdant::ViewerWindow& first = viewer.Open(samples.WithPages(1));
  verdant::ViewerWindow& second = viewer.Open(samples.WithPages(2));
  const testing::StIdentityField named(kNameField, kTester);
  CVXStampsPalette& palette = CVXStampsPalette::Get();
  palette.Show();
  ASSERT_TRUE(palette.ShowApprovalStamps());
  const std::string stamp = palette.ShownStamps().back();
  QToolButton* picture = Picture(palette, stamp);
  ASSERT_NE(picture, nullptr);
  // Another window of the program takes the focus, as the palette does
  // when it is clicked under a window manager.
  QWidget elsewhere;
  elsewhere.show();
  elsewhere.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
  ASSERT_EQ(QApplication::activeWindow(), &elsewhere);

  picture->click();
  const auto type = [](verdant::ViewerWindow& window) {
    VerdToolRecord* tool = window.activeToolRecord();
    return tool == nullptr || tool->GetType == nullptr ? SXAtom{} : tool->GetType(tool);
  };
  EXPECT_EQ(type(second), gHost.core->InternAtom("Stamp"));
  EXPECT_NE(type(first), gHost.core->InternAtom("Stamp"));
  EXPECT_EQ(palette.MarkedStamp(), stamp);
  CVXStampsPalette::Release();
}

// Outside a Chinese, Japanese or Korean interface no toolbar button stands
// for the palette (the Stamps menu opens it).
TEST(StampsPalette, AnEnglishInterfaceHasNoPaletteButton) {
  verdant::testing::SamplePdfs samples;
  ViewerDriver viewer;
  verdant::ViewerWindow& window = viewer.Open(samples.WithPages(1));
  EXPECT_EQ(window.findChild<QAction*>(QStringLiteral("Vidadi:Tool:StampPalette")), nullptr);
  EXPECT_NE(window.findChild<QAction*>(QStringLiteral("Vidadi:Tool:Stamp")), nullptr);
}

// Opened for a document (an approval's copy), the palette belongs to that
// document's window even while another window is the active one.
TEST(StampsPalette, OpensWithTheWindowOfTheDocumentItIsFor) {
  CVXStampsPalette::Release();
  verdant::testing::SamplePdfs samples;
  ViewerDriver viewer;
  viewer.Open(samples.WithPages(1));
  const VXDoc doc = gHost.verdView->GetActiveDoc();
  ASSERT_NE(doc, nullptr);
  QWidget other;
  other.show();
  other.activateWindow();
  QApplication::setActiveWindow(&other);
  QApplication::processEvents();
  {
    const StAlertScope scope(doc);
    CVXStampsPalette::Get().Show();
  }
  QWidget* palette = verdant::widgets::HostView::From(
                         GetWindowSuite()->ContentView(CVXStampsPalette::Get().window()), "test")
                         .widget()
                         ->window();
  EXPECT_EQ(palette->parentWidget(), viewer.window().window());
  EXPECT_EQ(palette->screen(), viewer.window().window()->screen());
  CVXStampsPalette::Release();
}

// Where the user leaves the palette it opens again, in this run and the next.
TEST(StampsPalette, OpensWhereTheUserLeftIt) {
  CVXStampsPalette::Release();
  verdant::testing::SamplePdfs samples;
  ViewerDriver viewer;
  viewer.Open(samples.WithPages(1));
  const auto window = [] {
    return qobject_cast<QDialog*>(
        verdant::widgets::HostView::From(
            GetWindowSuite()->ContentView(CVXStampsPalette::Get().window()), "test")
            .widget()
            ->window());
  };
  CVXStampsPalette::Get().Show();
  ASSERT_NE(window(), nullptr);
  window()->move(321, 123);
  window()->resize(420, 380);
  QApplication::processEvents();
  const QRect left(window()->frameGeometry().topLeft(), window()->size());
  CVXStampsPalette::Release();  // as at the end of a run
  CVXStampsPalette::Get().Show();
  QApplication::processEvents();
  EXPECT_EQ(QRect(window()->frameGeometry().topLeft(), window()->size()), left);

  // Left beyond the screen's edge or larger than it (kept on a larger
  // screen), it opens whole on the screen, its close box within reach.
  const QRect screen = window()->screen()->availableGeometry();
  for (const QRect& kept :
       {QRect(screen.right() - 50, screen.bottom() - 50, 420, 380), QRect(-500, -500, 420, 380),
        QRect(0, 0, screen.width() + 300, screen.height() + 300)}) {
    window()->setGeometry(kept);
    QApplication::processEvents();
    CVXStampsPalette::Release();
    CVXStampsPalette::Get().Show();
    QApplication::processEvents();
    // The test platform's window frame is a pixel wide.
    EXPECT_TRUE(screen.adjusted(-1, -1, 1, 1).contains(window()->frameGeometry()))
        << "kept at " << kept.x() << "," << kept.y() << " " << kept.width() << "x" << kept.height()
        << " frame " << window()->frameGeometry().x() << "," << window()->frameGeometry().y() << " "
        << window()->frameGeometry().width() << "x" << window()->frameGeometry().height();
  }
  CVXStampsPalette::Release();
}

}  // namespace
}  // namespace vidadi
