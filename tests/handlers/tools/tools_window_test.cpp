// Comment tools in the real window: their buttons on the commenting
// toolbar and in flyouts, choosing tools by button and by script, and a
// comment made by the two-click strategy, undone in one step.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QToolBar>

#include <QGuiApplication>
#include <QStyleHints>
#include <QTimer>

#include <cmath>
#include <memory>

#include "core/agg/color_value.h"
#include "core/text/scoped_pd_page.h"
#include "handlers/tools/tool_button_shelf.h"
#include "host/console/console_dock.h"
#include "host/viewer/pages/page_canvas.h"
#include "host/window/viewer_window.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "tests/handlers/tools/test_shape_tool.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/front_page.h"
#include "tests/support/viewer_driver.h"

namespace vidadi {
namespace {

using testing::TestSquareTool;
using testing::TestToolButton;
using verdant::testing::ViewerDriver;
using vidadi::testing::ShownOnPage;

// Each test opens its own document and adds its own tools. The tools live in the fixture and the
// window holds buttons that point at them, so teardown has an order to keep: buttons, then tools,
// then the viewer, which is destroyed last because it is declared before the vector.
class CommentToolsTest : public ::testing::Test {
 protected:
  /// A tool and its button, set up as a subtype's registration does it.
  TestSquareTool& AddTool(const char* type, const char* group, const char* icon = nullptr) {
    // The vector holds pointers, so a reference returned earlier stays good when a second AddTool
    // makes the vector grow: the tool itself does not move.
    tools_.push_back(std::make_unique<TestSquareTool>(type));
    // Ownership of the button goes to the shelf. The pointer that comes back is cast to the test's
    // own button type for Setup, which ties the button to the tool just stored.
    auto* button = static_cast<TestToolButton*>(
        AdoptToolButton(std::make_unique<TestToolButton>(type, group, icon)));
    button->Setup(tools_.back().get());
    QApplication::processEvents();  // the window builds its toolbars again
    return *tools_.back();
  }

  // Looked up on each call and not kept, because adding a tool makes the window build its toolbars
  // again. The result is null when there is no such toolbar.
  QToolBar* Commenting() const {
    return viewer.window().findChild<QToolBar*>(QStringLiteral("Commenting"));
  }
  // The object name is the prefix plus the tool's type, so "TestBox" is looked up as
  // "Vidadi:Tool:TestBox", the same form that MakeToolButtonName gives.
  QAction* Button(const char* type) const {
    return viewer.window().findChild<QAction*>(QStringLiteral("Vidadi:Tool:") +
                                               QString::fromUtf8(type));
  }

  void TearDown() override {
    // The buttons were set up with plain pointers to the tools, so they have to go before the
    // tools are freed.
    DestroyToolButtons();
    tools_.clear();
  }

  ViewerDriver viewer;
  verdant::testing::SamplePdfs samples;
  std::vector<std::unique_ptr<TestSquareTool>> tools_;
};

TEST_F(CommentToolsTest, ButtonsAppearWithTheirToolsAndChooseThem) {
  viewer.Open(samples.WithPages(2));

  TestSquareTool& tool = AddTool("TestBox", "None");
  ASSERT_NE(Commenting(), nullptr);
  QAction* button = Button("TestBox");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->toolTip(), QStringLiteral("Comment"));
  EXPECT_TRUE(button->isEnabled());
  EXPECT_FALSE(button->isChecked());

  button->trigger();
  EXPECT_TRUE(tool.IsActive());
  EXPECT_EQ(viewer.window().tools().active().name(), "TestBox");
  EXPECT_TRUE(button->isChecked());
}

TEST_F(CommentToolsTest, AButtonShowsTheColourItsToolWillUse) {
  viewer.Open(samples.WithPages(1));
  TestSquareTool& tool = AddTool("TestTinted", "None");
  // Pending events run first so that a change of the stored colour can reach the button. A missing
  // icon gives an invalid QColor, which equals none of the colours expected below. Pixel (4, 4)
  // lies by the middle of the 8 by 8 picture.
  const auto shown = [&] {
    QApplication::processEvents();
    const QIcon icon = Button("TestTinted")->icon();
    return icon.isNull() ? QColor() : icon.pixmap(8).toImage().pixelColor(4, 4);
  };
  // Stores a default stroke colour under the tool's annotation type and its own type together, the
  // pair that tells its defaults from those of another tool. The dictionary holds that one entry,
  // and the colour's fourth component is zero in every call.
  const auto store = [&](std::uint8_t space, double a, double b, double c) {
    CAgg props;
    props.AsAtomDict();
    ColorValue color;
    SetColorValue(color, space, FixedFromDouble(a), FixedFromDouble(b), FixedFromDouble(c),
                  Fixed{});
    props.EntryByAtom(gHost.core->InternAtom("strokeColor")) = CAgg(color);
    AnnotFactory()->SetDefaultProperties(tool.GetAnnotType(), tool.GetType(), props);
  };
  store(kColorRGB, 1, 0, 0);
  EXPECT_EQ(shown(), QColor(255, 0, 0));
  store(kColorGray, 0.5, 0, 0);
  // Half cannot be held exactly in eight bits: 127/255 is 0.498 and 128/255 is 0.502, and the
  // tolerance lets either pass.
  EXPECT_NEAR(shown().redF(), 0.5, 0.01);
  // Red alone would also be half if the grey value were taken for the red of an RGB colour; an
  // equal blue rules that out.
  EXPECT_EQ(shown().red(), shown().blue());
}

TEST_F(CommentToolsTest, APictureButtonShowsItsColourAsABarBelowThePicture) {
  viewer.Open(samples.WithPages(1));
  TestSquareTool& tool = AddTool("TestPictured", "None", "A_NoteToolDyn_Lg_N.bundle");
  const auto picture = [&] {
    QApplication::processEvents();
    return Button("TestPictured")->icon().pixmap(16).toImage();
  };
  // Taken before any default is stored, as the picture to compare with. Its bottom row must not be
  // green already, or the green found there later would prove nothing.
  const QImage plain = picture();
  ASSERT_FALSE(plain.isNull()) << "the image list names a picture";
  EXPECT_NE(plain.pixelColor(8, 15), QColor(0, 255, 0));

  CAgg props;
  props.AsAtomDict();
  ColorValue green;
  SetColorValue(green, kColorRGB, Fixed{}, Fixed::FromInt(1), Fixed{}, Fixed{});
  props.EntryByAtom(gHost.core->InternAtom("strokeColor")) = CAgg(green);
  AnnotFactory()->SetDefaultProperties(tool.GetAnnotType(), tool.GetType(), props);
  // In the 16 by 16 picture, row 15 is the bottom one and has to take the colour bar, while row 4
  // is well above it and has to keep the pixel it had.
  const QImage tinted = picture();
  EXPECT_EQ(tinted.pixelColor(8, 15), QColor(0, 255, 0));
  EXPECT_EQ(tinted.pixelColor(8, 4), plain.pixelColor(8, 4)) << "the picture stays above";
}

TEST_F(CommentToolsTest, ButtonNamesAreMadeWholeHoweverLongTheToolName) {
  // With the 12 characters of the prefix the name comes to 312, so building it in a 256 byte
  // buffer would cut it and fail the comparison.
  const std::string tool(300, 'x');
  const SXAtom name = MakeToolButtonName(gHost.core->InternAtom(tool.c_str()));
  EXPECT_EQ(std::string(gHost.core->AtomText(name)), "Vidadi:Tool:" + tool);
  EXPECT_STREQ(gHost.core->AtomText(MakeToolButtonName(gHost.core->InternAtom("Line"))),
               "Vidadi:Tool:Line");
}

TEST_F(CommentToolsTest, TheFirstButtonOfAGroupCarriesTheFlyoutOfTheOthers) {
  viewer.Open(samples.WithPages(1));
  // The order of these two calls decides the result: the first tool of the group gets the place on
  // the toolbar and the second goes into its flyout.
  AddTool("TestOval", "TestShapes");
  TestSquareTool& second = AddTool("TestDiamond", "TestShapes");

  // Read after both tools are added, since each AddTool has the toolbars built again and an
  // earlier list could name actions that are gone.
  const QList<QAction*> onBar = Commenting()->actions();
  QAction* first = Button("TestOval");
  ASSERT_TRUE(onBar.contains(first));
  ASSERT_NE(first->menu(), nullptr);
  EXPECT_EQ(first->menu()->objectName(), QStringLiteral("Commenting:TestShapes"));
  // One entry for a group of two: the button that carries the flyout is not repeated inside it.
  ASSERT_EQ(first->menu()->actions().size(), 1);
  QAction* inFlyout = first->menu()->actions().front();
  EXPECT_EQ(inFlyout->objectName(), QStringLiteral("Vidadi:Tool:TestDiamond"));
  EXPECT_FALSE(onBar.contains(inFlyout));

  // An action in the flyout chooses its tool just as one on the bar does, though it has no place
  // of its own there.
  inFlyout->trigger();
  EXPECT_TRUE(second.IsActive());
}

TEST_F(CommentToolsTest, ScriptsChooseToolsByName) {
  viewer.Open(samples.WithPages(1));
  TestSquareTool& tool = AddTool("TestPen", "None");
  verdant::ConsoleDock& console = *viewer.window().console();

  EXPECT_TRUE(console.Run("app.selectTool('TestPen')", "choose"));
  EXPECT_TRUE(tool.IsActive());
  EXPECT_TRUE(console.Run("app.selectTool('Hand')", "choose"));
  EXPECT_EQ(viewer.window().tools().active().name(), "Hand");

  // A name that no tool has makes the script fail with a message in the console and leaves the
  // choice alone, so Hand from the step before is still active.
  EXPECT_FALSE(console.Run("app.selectTool('NoSuchTool')", "choose"));
  EXPECT_TRUE(console.output().contains(QStringLiteral("no tool named \"NoSuchTool\"")))
      << console.output().toStdString();
  EXPECT_EQ(viewer.window().tools().active().name(), "Hand");
}

TEST_F(CommentToolsTest, TwoPointsMakeOneCommentThatOneUndoRemoves) {
  viewer.Open(samples.WithPages(1));
  TestSquareTool& tool = AddTool("TestFrame", "None");
  const PDDoc doc = gHost.verdView->PDDocOfDoc(gHost.verdView->GetActiveDoc());
  // Counts the squares on the first page afresh on each call, holding the page just for the length
  // of the call. The comparison adds 0 or 1. Results are compared with an earlier count and not
  // with fixed numbers, so squares already on the page do no harm.
  const auto count = [&] {
    const ScopedPDPage page(gHost.pdModel->AcquirePage(doc, 0));
    std::size_t squares = 0;
    for (std::int32_t i = 0; i < gHost.pdModel->PageAnnotCount(page.get()); ++i) {
      const PDAnnot annot = gHost.pdModel->PageAnnotAt(page.get(), i);
      squares += gHost.pdModel->VidadIubtype(annot) == gHost.core->InternAtom("Square");
    }
    return squares;
  };
  // Page coordinates grow upwards, so (100, 500) is the top left corner of the comment and (250,
  // 400) the bottom right one. The box checked below therefore has 500 as its top and 400 as its
  // bottom.
  const QPoint from = ShownOnPage(viewer, 100, 500);
  const QPoint to = ShownOnPage(viewer, 250, 400);
  const QPoint half = (from + to) / 2;
  using Step = ViewerDriver::ClickStep;
  // A step is a point and whether the button is down there; the first press, at the point given to
  // ClickSteps, is not in the list. The drag keeps the button down until its last step, while the
  // two clicks let go at once, move with the button up and press again at the end.
  struct Case {
    const char* how;
    std::vector<Step> steps;
  };
  // Press, drag and release; or click, then click where the comment ends.
  for (const Case& made :
       {Case{"drag", {{half, true}, {to, true}, {to, false}}},
        Case{"two clicks", {{from, false}, {half, false}, {to, true}, {to, false}}}}) {
    SCOPED_TRACE(made.how);
    // The tool is chosen again in each pass, because making a comment hands the window back to the
    // Select tool.
    Button("TestFrame")->trigger();
    ASSERT_TRUE(tool.IsActive());
    const std::size_t before = count();
    // The list still holds the comment of the pass before, which Undo has taken off the page, so
    // it is emptied for the size check to mean this pass alone.
    tool.made.clear();
    viewer.ClickSteps(from, made.steps);

    ASSERT_EQ(tool.made.size(), 1u);
    CAgg rect;
    tool.made.front()->GetProperty(gHost.core->InternAtom("rect"), rect);
    const FixedRect& box = rect.AsFixedRect();
    // Device pixels are whole: the corners are the points' within a pixel.
    const double pixel = 1.5 / viewer.canvas().layout().scale();
    EXPECT_NEAR(box.left.ToDouble(), 100, pixel);
    EXPECT_NEAR(box.right.ToDouble(), 250, pixel);
    EXPECT_NEAR(box.bottom.ToDouble(), 400, pixel);
    EXPECT_NEAR(box.top.ToDouble(), 500, pixel);
    EXPECT_EQ(count(), before + 1);
    // Chosen with the persistent flag but not kept: back to the tool before.
    EXPECT_FALSE(tool.IsActive());
    EXPECT_EQ(viewer.window().tools().active().name(), "Select");

    // A single Undo has to bring the count back, so the whole making of the comment is one step.
    // It also leaves the page as it was for the second pass.
    viewer.Command("Undo");
    EXPECT_EQ(count(), before);
  }
  // Unlike the list of comments, this count is not cleared between the passes: one for the drag
  // and one for the two clicks.
  EXPECT_EQ(tool.finished, 2);
}

TEST_F(CommentToolsTest, ADraggedCommentShowsItsLookUntilItIsMade) {
  viewer.Open(samples.WithPages(1));
  TestSquareTool& tool = AddTool("TestLook", "None");
  Button("TestLook")->trigger();
  const QPoint from = ShownOnPage(viewer, 100, 500);
  const QPoint to = ShownOnPage(viewer, 250, 400);
  const QPoint middle = (from + to) / 2;
  // The grabbed image is in device pixels and the point in logical ones, so the point is scaled:
  // at a ratio of 2, (50, 60) is read at (100, 120).
  const auto shownAt = [&](QPoint at) {
    return viewer.canvas().grab().toImage().pixelColor(at * viewer.canvas().devicePixelRatioF());
  };
  QColor whileDragging;
  // ClickSteps returns after the release, when the run is over, so the colour has to be sampled
  // from inside the run, just before the comment is made.
  tool.beforeMake = [&] { whileDragging = shownAt(middle); };
  viewer.ClickSteps(from, {{middle, true}, {to, true}, {to, false}});

  ASSERT_EQ(tool.made.size(), 1u);
  EXPECT_EQ(whileDragging, QColor(0, 0, 255)) << "the look fills the dragged box";
  EXPECT_NE(shownAt(middle), QColor(0, 0, 255)) << "the look goes with the run";
}

TEST_F(CommentToolsTest, AReleaseNearThePressThenEscapeMakesNothing) {
  viewer.Open(samples.WithPages(1));
  TestSquareTool& tool = AddTool("TestNothing", "None");
  Button("TestNothing")->trigger();
  const QPoint from = ShownOnPage(viewer, 300, 300);
  // A release on the spot of the press counts as the first of two clicks, not as a drag of no
  // size. The run is then still waiting for its second point when Escape ends it, so it is counted
  // as finished with nothing made.
  viewer.ClickSteps(from, {{from, false}, {from + QPoint(40, 40), false}});
  QTest::keyClick(&viewer.canvas(), Qt::Key_Escape);
  EXPECT_TRUE(tool.made.empty());
  EXPECT_EQ(tool.finished, 1);
}

TEST_F(CommentToolsTest, OneClickStrategyTellsAClickFromADrag) {
  viewer.Open(samples.WithPages(1));
  using Strategy = testing::TestRecordingTool::Strategy;
  testing::TestRecordingTool tool("TestOneClick", Strategy::kOneClick);
  // Kept active, so that the drag below still reaches the tool after the click has finished its
  // first run.
  tool.ActivateTool(ToolChoice::kThisTool, ToolKeep::kKept);
  const QPoint at = ShownOnPage(viewer, 200, 300);
  viewer.ClickSteps(at, {{at, false}});
  // The drag goes left and up on the page, from (200, 300) to (150, 350). The tool has to get it
  // as left 150, right 200, bottom 300 and top 350.
  viewer.ClickSteps(
      at, {{ShownOnPage(viewer, 150, 350), true}, {ShownOnPage(viewer, 150, 350), false}});

  const double pixel = 1.5 / viewer.canvas().layout().scale();
  ASSERT_EQ(tool.clicked.size(), 1u);
  EXPECT_NEAR(tool.clicked.front().x, 200, pixel);
  EXPECT_NEAR(tool.clicked.front().y, 300, pixel);
  ASSERT_EQ(tool.dragged.size(), 1u);
  const DoubleRect& rect = tool.dragged.front();  // ordered, whichever way it went
  EXPECT_NEAR(rect.left, 150, pixel);
  EXPECT_NEAR(rect.right, 200, pixel);
  EXPECT_NEAR(rect.bottom, 300, pixel);
  EXPECT_NEAR(rect.top, 350, pixel);
}

TEST_F(CommentToolsTest, MultiClickStrategyClosesAtTheFirstVertexOrOnADoublePress) {
  viewer.Open(samples.WithPages(1));
  using Strategy = testing::TestRecordingTool::Strategy;
  testing::TestRecordingTool tool("TestMultiClick", Strategy::kMultiClick);
  tool.ActivateTool(ToolChoice::kThisTool, ToolKeep::kKept);
  // Presses further apart than a double click.
  const int apart = QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50;
  const QPoint a = ShownOnPage(viewer, 100, 100);
  const QPoint b = ShownOnPage(viewer, 300, 100);
  const QPoint c = ShownOnPage(viewer, 300, 300);
  using Step = ViewerDriver::ClickStep;
  // One click as two steps, with the wait placed before its press. A wait longer than the double
  // click interval makes it a click of its own; a wait of 0 makes it the second half of a double
  // click.
  const auto click = [&](QPoint at, int wait) {
    return std::vector<Step>{{at, true, wait}, {at, false}};
  };
  // Starts with a release, because ClickSteps itself makes the press at its first argument.
  std::vector<Step> closing{{a, false}};
  // The last click is 9 pixels off on both axes, about 12.7 in a straight line, and still closes
  // the shape, while 10 pixels along one axis does not in the run below. Nearness is thus judged
  // on each axis by itself.
  for (const auto& more : {click(b, apart), click(c, apart), click(a + QPoint(9, -9), apart)})
    closing.insert(closing.end(), more.begin(), more.end());
  viewer.ClickSteps(a, closing);
  ASSERT_EQ(tool.shapes.size(), 1u);
  EXPECT_EQ(tool.shapes.front().size(), 4u) << "closed where it began";
  // The end is exactly the first vertex, not the point 9 pixels away where the press fell.
  EXPECT_EQ(tool.shapes.front().front(), tool.shapes.front().back());

  // Ten pixels away is a vertex of its own; then a double press ends it.
  std::vector<Step> doubled{{a, false}};
  // The vertices are a, the point at b, the one ten pixels from a, and c, which makes the four
  // expected. The second press on c ends the shape without adding a fifth.
  for (const auto& more :
       {click(b, apart), click(a + QPoint(10, 0), apart), click(c, apart), click(c, 0)})
    doubled.insert(doubled.end(), more.begin(), more.end());
  viewer.ClickSteps(a, doubled);
  ASSERT_EQ(tool.shapes.size(), 2u);
  EXPECT_EQ(tool.shapes.back().size(), 4u);
  EXPECT_EQ(tool.finished, 2);
}

TEST_F(CommentToolsTest, MultiClickDoesNotCloseAtTheFirstVertexWithTooFewVertices) {
  viewer.Open(samples.WithPages(1));
  using Strategy = testing::TestRecordingTool::Strategy;
  testing::TestRecordingTool tool("TestEarlyClose", Strategy::kMultiClick);
  tool.ActivateTool(ToolChoice::kThisTool, ToolKeep::kKept);
  const int apart = QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50;
  const QPoint a = ShownOnPage(viewer, 100, 100);
  const QPoint b = ShownOnPage(viewer, 300, 100);
  // Back on the first vertex with one vertex in: a vertex, not a shape of
  // two thrown away; the run goes on until Escape ends it.
  QWidget* view = viewer.canvas().viewport();
  viewer.ClickSteps(a, {{a, false},
                        {a + QPoint(3, 3), true, apart},
                        {a + QPoint(3, 3), false},
                        {b, true, apart},
                        {b, false}});
  QTest::keyClick(view, Qt::Key_Escape);
  EXPECT_TRUE(tool.shapes.empty());
  // Had the second press closed the shape, the press at b would have begun another run and Escape
  // would have brought the count to 2.
  EXPECT_EQ(tool.finished, 1);
}

TEST_F(CommentToolsTest, MultiClickContextMenuCompletesOnceThePointMakesEnough) {
  viewer.Open(samples.WithPages(1));
  using Strategy = testing::TestRecordingTool::Strategy;
  testing::TestRecordingTool tool("TestShapeMenu", Strategy::kMultiClick);
  tool.ActivateTool(ToolChoice::kThisTool, ToolKeep::kKept);
  const int apart = QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50;
  const QPoint a = ShownOnPage(viewer, 100, 100);
  const QPoint b = ShownOnPage(viewer, 300, 100);
  const QPoint c = ShownOnPage(viewer, 300, 300);
  QWidget* view = viewer.canvas().viewport();
  // The clicks come before the right click. The menu must offer exactly these texts in this order,
  // and choosing the given one must add this many shapes.
  struct Case {
    const char* how;
    std::vector<ViewerDriver::ClickStep> clicks;
    QStringList offered;
    QString chosen;
    std::size_t shapes;
  };
  // The right click's own point counts towards the three a shape needs. One vertex and that point
  // make two, so Cancel stands alone; two vertices and that point make three, so Complete is
  // offered as well.
  for (const Case& run : {Case{"one vertex", {{a, false}}, {"Cancel"}, "Cancel", 0},
                          Case{"two vertices",
                               {{a, false}, {b, true, apart}, {b, false}},
                               {"Cancel", "Complete"},
                               "Complete",
                               1}}) {
    SCOPED_TRACE(run.how);
    const std::size_t before = tool.shapes.size();
    QStringList offered;
    viewer.ClickSteps(a, run.clicks);
    // Then a right click at c; the menu it shows is answered as it shows.
    QTimer::singleShot(0, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      // Without a menu the list stays empty and the comparison below fails; Escape ends the run so
      // that the next case does not start inside it.
      if (menu == nullptr) return QTest::keyClick(view, Qt::Key_Escape);
      for (QAction* action : menu->actions()) offered << action->text();
      for (QAction* action : menu->actions())
        if (action->text() == run.chosen) menu->setActiveAction(action);
      QTest::keyClick(menu, Qt::Key_Return);
    });
    // The answer is queued before these events are sent, because a menu that runs its own event
    // loop would keep the call from returning until it is closed.
    QTest::mousePress(view, Qt::RightButton, Qt::NoModifier, c);
    QTest::mouseRelease(view, Qt::RightButton, Qt::NoModifier, c);
    EXPECT_EQ(offered, run.offered);
    ASSERT_EQ(tool.shapes.size(), before + run.shapes);
    if (run.shapes == 1) {
      ASSERT_EQ(tool.shapes.back().size(), 3u) << "the context point is the last vertex";
      EXPECT_NEAR(tool.shapes.back().back().x, 300, 1.5 / viewer.canvas().layout().scale());
    }
  }
  // Cancel and Complete both end a run, though just one of them hands over a shape.
  EXPECT_EQ(tool.finished, 2);
}

}  // namespace
}  // namespace vidadi
