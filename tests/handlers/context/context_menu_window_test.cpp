// A comment's context menu in the real window: what it offers on a comment
// and on a reply, the check mark with its tip, the review status, deleting
// a whole thread and making a comment's look its tool's default.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <optional>

#include "core/agg/agg.h"
#include "core/agg/color_value.h"
#include "core/host/cached_atom.h"
#include "core/host/host_tables.h"
#include "host/runtime/alerts/rich_alert_ops.h"
#include "host/viewer/pages/page_canvas.h"
#include "host/window/viewer_document.h"
#include "host/window/viewer_window.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "model/states/state_replies.h"
#include "review/collab/collab_mgr.h"
#include "tests/handlers/viewer/annot/test_square_handler.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/viewer_driver.h"

namespace vidadi {
namespace {

using verdant::testing::ViewerDriver;

class ContextMenuWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    viewer.Open(samples.WithPages(1));
    handler = std::make_unique<testing::TestSquareHandler>();
    verdant::SetRichAlertPresenter([this](verdant::RichAlertRequest& request) {
      ++alerts;
      // The request comes by reference, so the tick travels back to whoever raised the alert.
      // `tickAlertBox` is read at each alert, which lets a test change the answer midway.
      request.checked = tickAlertBox;
      return std::optional<int>(0);
    });
  }
  void TearDown() override {
    // The presenter captures this fixture, so it must be taken away before the fixture is
    // destroyed.
    verdant::SetRichAlertPresenter(nullptr);
    handler.reset();
  }

  PDDoc Doc() { return viewer.window().document()->doc(); }
  VXPageView View() { return viewer.canvas().pageView(); }
  PDAnnot OnFirstPage(const char* subtype, std::size_t index = 0) {
    const PDPage page = gHost.pdModel->AcquirePage(Doc(), 0);
    std::vector<PDAnnot> found;
    for (std::int32_t i = 0; i < gHost.pdModel->PageAnnotCount(page); ++i) {
      const PDAnnot annot = gHost.pdModel->PageAnnotAt(page, i);
      if (gHost.pdModel->VidadIubtype(annot) == gHost.core->InternAtom(subtype))
        found.push_back(annot);
    }
    gHost.pdModel->ReleasePage(page);
    // An index past the end gives null, which is also how a test sees that a comment has been
    // deleted.
    return index < found.size() ? found[index] : nullptr;
  }
  PDAnnot Square() { return OnFirstPage("Square"); }
  CPDAnnot* Model(PDAnnot annot) { return AnnotFactory()->FindOrCreateAnnot(kNoPageHint, annot); }
  QPoint CentreOf(PDAnnot annot) {
    DeviceRect rect;
    gHost.verdView->AnnotDeviceRect(View(), annot, &rect, nullptr);
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  }

  /// Once the next pop-up menu shows: what it offers (separators left out,
  /// disabled items in brackets), and the item chosen, in a submenu when
  /// `within` names one; none closes the menu.
  void ChooseInNextMenu(QString item, QString within = {}) {
    // The strings are captured by value because the callback runs after this function has
    // returned.
    QTimer::singleShot(20, [this, item, within] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      // No menu is up yet, so the same request is armed for another 20 ms.
      if (menu == nullptr) return ChooseInNextMenu(item, within);
      // Filled only while empty, so the list describes the outermost menu and a submenu opened
      // later doesn't add to it. Callers clear it before each menu.
      if (offered.isEmpty())
        for (QAction* action : menu->actions())
          if (!action->isSeparator())
            offered << (action->isEnabled() ? action->text() : "[" + action->text() + "]");
      // `within` is a path of submenus, "/" between them.
      const QString first = within.section(QLatin1Char('/'), 0, 0);
      // "Set Status/Review" splits into "Set Status" to open now and "Review" for the next round,
      // which leaves an empty path; the round after that looks for the item itself.
      const QString rest = within.section(QLatin1Char('/'), 1);
      for (QAction* action : menu->actions()) {
        if (!within.isEmpty() && action->text() == first && action->menu() != nullptr) {
          menu->setActiveAction(action);
          QTest::keyClick(menu, Qt::Key_Right);
          // The submenu is the active popup by the time the next callback runs, so the same code
          // continues there with the shorter path.
          return ChooseInNextMenu(item, rest);
        }
        if (within.isEmpty() && !item.isEmpty() && action->text() == item && action->isEnabled()) {
          // Read before Return is pressed, as choosing a checkable item may change its mark.
          if (action->isCheckable()) checkedChoice = action->isChecked();
          menu->setActiveAction(action);
          QTest::keyClick(menu, Qt::Key_Return);
          return;
        }
      }
      // Reached when nothing matched, the item is disabled, or no item was asked for. Escape
      // closes one level, so another round is armed while a menu is still open.
      QTest::keyClick(menu, Qt::Key_Escape);
      if (QApplication::activePopupWidget() != nullptr) ChooseInNextMenu(item, within);
    });
  }
  void RightClick(PDAnnot annot, const QString& item, const QString& within = {}) {
    offered.clear();
    // Must come before the click: the menu opens inside it, and nothing would be left to close
    // that menu.
    ChooseInNextMenu(item, within);
    QTest::mouseClick(viewer.canvas().viewport(), Qt::RightButton, {}, CentreOf(annot));
  }
  /// The menu of an annotation that is not under the pointer, as the
  /// handler shows it for the viewer's context-menu operation.
  void MenuOf(PDAnnot annot, const QString& item) {
    offered.clear();
    ChooseInNextMenu(item);
    // The menu is placed at the square's centre even when `annot` is another comment.
    const QPoint at = CentreOf(Square());
    const VerdPointRecord point{sizeof(VerdPointRecord), double(at.x()), double(at.y())};
    CVXAnnotHandler::FromAnnot(annot)->PerformOperation(annot, View(), kVerdAnnotOpContextMenu,
                                                        const_cast<VerdPointRecord*>(&point));
  }
  PDAnnot ReplyToSquare() {
    RightClick(Square(), QStringLiteral("Reply"));
    // Returns the page's first "Text" annotation, which is the new reply as long as the page held
    // none before.
    return OnFirstPage("Text");
  }
  bool HasState(PDAnnot annot, const char* model, const char* state) {
    StateModel* found = CVXCollabMgr::Get()->FindStateModel(gHost.core->InternAtom(model));
    return AnnotHasStateByCurrentUser(*found, annot, gHost.core->InternAtom(state));
  }

  verdant::testing::SamplePdfs samples;
  ViewerDriver viewer;
  QStringList offered;
  // Stays empty until a checkable item has been chosen, then keeps the state of the latest one.
  std::optional<bool> checkedChoice;
  int alerts = 0;
  bool tickAlertBox = false;
  std::unique_ptr<testing::TestSquareHandler> handler;
};

TEST_F(ContextMenuWindowTest, ACommentsMenuReadsFromStatusDownToItsDefaults) {
  RightClick(Square(), QString());
  EXPECT_EQ(offered,
            (QStringList{"Set Status", "Mark with Check Mark", "Open Pop-up Note",
                         "Reset Pop-up Note Location", "Delete", "Reply", "[Group]", "[Ungroup]",
                         "Make Current Properties Default", "Properties..."}));
}

TEST_F(ContextMenuWindowTest, AReplysMenuOffersItsThreadToo) {
  const PDAnnot reply = ReplyToSquare();
  ASSERT_NE(reply, nullptr);
  // Leaves the reply as the one selected comment, so the menu concerns it alone.
  gHost.verdView->ClearAnnotSelection(gHost.verdView->DocOfPageView(View()));
  gHost.verdView->AddAnnotToSelection(View(), reply);
  MenuOf(reply, QString());
  EXPECT_EQ(offered,
            (QStringList{"Set Status", "Mark with Check Mark", "[Close Pop-up Note]",
                         "[Reset Pop-up Note Location]", "Delete the Whole Thread",
                         "Delete This Reply", "Reply to This Reply", "Reply to the First Comment",
                         "Make Current Properties Default", "Properties..."}));

  MenuOf(reply, QStringLiteral("Delete the Whole Thread"));
  // The square began the thread, so it must go too, although the command was given on its reply.
  EXPECT_EQ(Square(), nullptr);
}

TEST_F(ContextMenuWindowTest, TheCheckMarkTurnsIntoItsRemovalAndItsTipStopsWhenTicked) {
  RightClick(Square(), QStringLiteral("Mark with Check Mark"));
  EXPECT_EQ(alerts, 1);
  EXPECT_TRUE(HasState(Square(), "Marked", "Marked"));

  // Ticked before the second alert: the first and second menus each raise one, and the third must
  // leave the count at two.
  tickAlertBox = true;
  RightClick(Square(), QStringLiteral("Remove Check Mark"));
  EXPECT_EQ(offered.value(1), QStringLiteral("Remove Check Mark"));
  EXPECT_EQ(alerts, 2);
  EXPECT_FALSE(HasState(Square(), "Marked", "Marked"));

  RightClick(Square(), QStringLiteral("Mark with Check Mark"));
  EXPECT_EQ(alerts, 2) << "the ticked box keeps the tip away";
  EXPECT_TRUE(HasState(Square(), "Marked", "Marked"));
  // The ticked box is remembered outside this fixture, so it is reset here to let later tests see
  // the tip again.
  gHost.verdView->PutDontShowAgain("Vidadi:CheckMarkInfo", 0);
}

TEST_F(ContextMenuWindowTest, AStatusChosenIsSetAndShownChecked) {
  // Each shown state model has its own submenu (review, migration).
  const QString review = QStringLiteral("Set Status/Review");
  RightClick(Square(), QStringLiteral("Accepted"), review);
  EXPECT_TRUE(HasState(Square(), "Review", "Accepted"));
  EXPECT_EQ(alerts, 0) << "only the check mark has a tip";
  // Choosing the status again is a way to read its mark: `checkedChoice` takes the state the item
  // had before Return.
  RightClick(Square(), QStringLiteral("Accepted"), review);
  EXPECT_EQ(checkedChoice, std::optional<bool>(true));
}

TEST_F(ContextMenuWindowTest, MakingTheDefaultStoresTheCommentsLookForItsTool) {
  const SXAtom colourKey = gHost.core->InternAtom("strokeColor");
  const SXAtom square = gHost.core->InternAtom("Square");
  ColorValue colour;
  SetColorValue(colour, kColorRGB, Fixed::FromInt(1), Fixed::FromInt(0), Fixed::FromInt(0),
                Fixed::FromInt(0));
  const CAgg red(colour);
  // The colour is set directly on the comment, so what the defaults hold afterwards can be
  // compared with a known value.
  Model(Square())->SetProperty(colourKey, red, AnnotChange::kQuiet);
  RightClick(Square(), QStringLiteral("Make Current Properties Default"));
  CAgg defaults;
  AnnotFactory()->GetDefaultProperties(square, kNullAtom, defaults);
  // Stops the test when the entry is missing, before the next line reads it.
  ASSERT_TRUE(defaults.HasEntryByAtom(colourKey));
  EXPECT_EQ(defaults.EntryByAtom(colourKey), red);
}

}  // namespace
}  // namespace vidadi
