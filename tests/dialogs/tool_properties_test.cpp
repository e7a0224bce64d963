// A comment tool's defaults in the Properties window, reached as the user
// does: the right-click menu of the tool's button. An edit changes the next
// comment the tool makes, no existing comment, and outlives the host.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <cmath>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/agg/color_value.h"
#include "core/host/host_tables.h"
#include "core/text/scoped_pd_page.h"
#include "host/runtime/prefs/preference_store.h"
#include "host/viewer/pages/page_canvas.h"
#include "host/window/viewer_window.h"
#include "model/defaults/tool_defaults.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/live_host.h"
#include "tests/support/viewer_driver.h"

namespace vidadi {
namespace {

using verdant::testing::ViewerDriver;

// Edits a tool's defaults through the menu of its toolbar button and follows them to the places
// where they take effect. RightClick opens the Properties window for the tool, the colour menu
// changes the stored default, and DrawRectangle then makes a comment whose stroke must match. To
// show that the change lasts, the preferences are saved and copied for a second host process,
// whose script prints the stroke of a rectangle it adds. The other test checks that the open
// window turns to a comment once one is selected.
SXAtom A(const char* name) { return gHost.core->InternAtom(name); }

ColorValue Rgb(double r, double g, double b) {
  ColorValue color;
  SetColorValue(color, kColorRGB, Fixed::FromDouble(r), Fixed::FromDouble(g), Fixed::FromDouble(b),
                Fixed{});
  return color;
}

class ToolPropertiesTest : public ::testing::Test {
 protected:
  void SetUp() override { viewer.Open(samples.WithPages(1)); }
  // Closes a window that a test left open and lets its pending events run while the viewer still
  // exists.
  void TearDown() override {
    if (QDialog* shown = Window()) shown->close();
    QApplication::processEvents();
  }

  QDialog* Window() {
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (widget->objectName() == QStringLiteral("properties") && widget->isVisible())
        return qobject_cast<QDialog*>(widget);
    return nullptr;
  }
  QStringList Tabs() {
    QStringList shown;
    auto* tabs = Window()->findChild<QTabWidget*>(QStringLiteral("propertyTabs"));
    for (int i = 0; i < tabs->count(); ++i)
      if (tabs->isTabVisible(i)) shown << tabs->tabText(i);
    return shown;
  }
  // Goes through the visible tabs in order and needs the Properties window open. Null means that
  // no visible tab has an item with this code.
  QWidget* Item(const char* code) {
    auto* tabs = Window()->findChild<QTabWidget*>(QStringLiteral("propertyTabs"));
    for (int i = 0; i < tabs->count(); ++i)
      if (tabs->isTabVisible(i))
        if (QWidget* found = ViewerDriver::Item(tabs->widget(i), code)) return found;
    return nullptr;
  }
  // The toolbar's actions carry the tool's name; the button itself is the widget the bar made for
  // the action. Null if no toolbar in the window offers the tool.
  QToolButton* Button(const char* type) {
    const QString name = QStringLiteral("Vidadi:Tool:") + QString::fromUtf8(type);
    for (QToolBar* bar : viewer.window().findChildren<QToolBar*>())
      for (QAction* action : bar->actions())
        if (action->objectName() == name)
          return qobject_cast<QToolButton*>(bar->widgetForAction(action));
    return nullptr;
  }
  /// Right-clicks the button and answers with the titles of its menu's
  /// items, choosing the item named `choose` (none: closing the menu).
  QStringList RightClick(QToolButton* button, const QString& choose) {
    QStringList titles;
    // Queued before the event is sent, because an open menu may run its own event loop and keep
    // sendEvent from returning. The lambda captures locals by reference, so it has to run before
    // this method ends; processEvents below gives it the last chance.
    QTimer::singleShot(0, [&] {
      QMenu* menu = nullptr;
      for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QStringLiteral("ToolButtonContextMenu") && widget->isVisible())
          menu = qobject_cast<QMenu*>(widget);
      if (menu == nullptr) return;
      QAction* chosen = nullptr;
      for (QAction* action : menu->actions()) {
        if (!action->isSeparator()) titles << action->text();
        if (action->objectName() == choose) chosen = action;
      }
      // The menu is closed before the action is triggered, so it is out of the way when the action
      // opens a window.
      menu->close();
      if (chosen != nullptr) chosen->trigger();
    });
    const QPoint at = button->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, button->mapToGlobal(at));
    QApplication::sendEvent(button, &event);
    QApplication::processEvents();
    return titles;
  }
  // Answers a copy, because the dictionary it is read from ends with this method.
  ColorValue DefaultStroke(const char* subtype) {
    CAgg defaults;
    AnnotFactory()->GetDefaultProperties(A(subtype), A(subtype), defaults);
    return defaults.EntryByAtom(A("strokeColor")).AsColor();
  }
  /// Draws a rectangle with the Square tool, as the user drags it out.
  CPDAnnot* DrawRectangle() {
    viewer.window().findChild<QAction*>(QStringLiteral("Vidadi:Tool:Square"))->trigger();
    // Turns a point on the first page into a canvas pixel. The conversion gives fractions, which
    // are rounded to the nearest pixel instead of cut off.
    const auto shown = [&](double x, double y) {
      double atX = 0, atY = 0;
      gHost.verdView->PagePointToDevice(viewer.canvas().pageView(), 0, x, y, &atX, &atY);
      return QPoint(static_cast<int>(std::lround(atX)), static_cast<int>(std::lround(atY)));
    };
    const QPoint to = shown(300, 500);
    // The drag starts at 150, 600 on the page, passes 220, 550 and reaches 300, 500. The end point
    // is given twice, the second time with false, to finish the drag there.
    viewer.ClickSteps(shown(150, 600), {{shown(220, 550), true}, {to, true}, {to, false}});
    QApplication::processEvents();
    const PDDoc doc = gHost.verdView->PDDocOfDoc(gHost.verdView->GetActiveDoc());
    const ScopedPDPage page(gHost.pdModel->AcquirePage(doc, 0));
    // Keeps the last Square in the page's order, since the page may hold other comments too. If
    // the drag made none, the answer is null, which the callers check.
    PDAnnot last = nullptr;
    for (std::int32_t i = 0; i < gHost.pdModel->PageAnnotCount(page.get()); ++i) {
      const PDAnnot annot = gHost.pdModel->PageAnnotAt(page.get(), i);
      if (gHost.pdModel->VidadIubtype(annot) == A("Square")) last = annot;
    }
    return last == nullptr ? nullptr : AnnotFactory()->FindOrCreateAnnot(0, last);
  }

  verdant::testing::SamplePdfs samples;
  ViewerDriver viewer;
};

TEST_F(ToolPropertiesTest, TheRectangleButtonsMenuEditsTheToolsDefaultsForTheNextRectangle) {
  QToolButton* button = Button("Square");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(RightClick(button, QStringLiteral("ToolProps")),
            QStringList{QStringLiteral("Tool Default Properties...")});
  ASSERT_NE(Window(), nullptr);
  EXPECT_EQ(Window()->windowTitle(), QStringLiteral("Rectangle Tool Properties"));
  EXPECT_EQ(Tabs(), (QStringList{"Appearance", "General"}));
  // The tool is selected only while the window opens.
  const VXDoc doc = gHost.verdView->DocOfPageView(viewer.canvas().pageView());
  EXPECT_EQ(gHost.verdView->GetSelectionData(doc), nullptr);
  EXPECT_NE(gHost.verdView->GetSelectionType(doc), A("CVXAnnotToolSel"));

  auto* stroke = qobject_cast<QPushButton*>(Item("sclr"));
  ASSERT_NE(stroke, nullptr);
  ASSERT_NE(stroke->menu(), nullptr);
  stroke->menu()->findChild<QAction*>(QStringLiteral("color:#0000ff"))->trigger();
  const ColorValue blue = Rgb(0, 0, 1);
  // The default is read while the window is still open: an edit to a tool is stored at once and
  // does not wait for the window to close.
  ColorValue stored = DefaultStroke("Square");
  EXPECT_TRUE(ColorValuesEqual(&stored, &blue));
  Window()->close();

  CPDAnnot* drawn = DrawRectangle();
  ASSERT_NE(drawn, nullptr);
  CAgg color;
  drawn->GetProperty(A("strokeColor"), color);
  ASSERT_EQ(color.GetKind(), kAggColor);
  EXPECT_TRUE(ColorValuesEqual(&color.AsColor(), &blue));

  // A second host starts from the preferences the first one saved.
  SaveToolDefaults();  // what unloading the plug-in does
  QTemporaryDir work;
  // QFile::copy does not create folders, so the one the second host reads its preferences from
  // must exist first.
  ASSERT_TRUE(QDir(work.path()).mkpath(QStringLiteral("verdant")));
  ASSERT_TRUE(QFile::copy(QString::fromStdString(verdant::Preferences().file().string()),
                          work.filePath(QStringLiteral("verdant/preferences"))));
  const QString script = work.filePath(QStringLiteral("square.js"));
  QFile file(script);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The script gives no stroke colour, so the one it prints has to come from the stored defaults.
  file.write(
      "var a = this.addAnnot({type: 'Square', page: 0, rect: [100, 100, 200, 200]});\n"
      "console.log('stroke ' + a.strokeColor);\n");
  // Closing writes out what is still buffered, before the other process reads the script.
  file.close();
  QProcess second;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // Points the second host at the temporary folder, so it starts from the copied preferences and
  // not from the user's own configuration.
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), work.path());
  second.setProcessEnvironment(environment);
  second.start(QString::fromStdString((verdant::testing::BuildFolder() / "bin/verdant").string()),
               {QStringLiteral("--batch"), script, QString::fromStdString(samples.WithPages(1))});
  // Waits up to 60 seconds; the output and the exit code are read only after the process has
  // ended.
  ASSERT_TRUE(second.waitForFinished(60000));
  const QString out = QString::fromUtf8(second.readAllStandardOutput());
  EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
  // The script joins the colour array to a string, which puts commas between its parts: the colour
  // space, then red 0, green 0 and blue 1.
  EXPECT_TRUE(out.contains(QStringLiteral("stroke RGB,0,0,1"))) << out.toStdString();
}

TEST_F(ToolPropertiesTest, SelectingACommentTurnsTheWindowFromTheToolToTheComment) {
  RightClick(Button("Circle"), QStringLiteral("ToolProps"));
  ASSERT_NE(Window(), nullptr);
  EXPECT_EQ(Window()->windowTitle(), QStringLiteral("Oval Tool Properties"));
  CPDAnnot* drawn = DrawRectangle();
  ASSERT_NE(drawn, nullptr);
  // The window was opened for the Circle tool and the selected comment is a rectangle, so the new
  // title can only come from the comment.
  gHost.verdView->AddAnnotToSelection(viewer.canvas().pageView(), drawn->GetAnnotHandle());
  QApplication::processEvents();
  EXPECT_EQ(Window()->windowTitle(), QStringLiteral("Rectangle Properties"));
}

}  // namespace
}  // namespace vidadi
