// A right-click on a button inside a flyout's drop-down shows the context
// menu its procedures fill, as on a toolbar, and chooses nothing. A button's
// drop-down goes with the window that shows it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

#include "host/bars/menus/menu_model.h"
#include "host/bars/toolbars/toolbar_registry.h"
#include "host/runtime/core/atom_table.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/viewer_driver.h"

namespace verdant {
namespace {

// Goes through the widgets of the whole application, since a menu that pops up need not hang below
// a widget the test can reach. The first QMenu with the name is taken, whether or not it is on
// screen; null when there is none.
QMenu* ShownMenu(const QString& name) {
  for (QWidget* widget : QApplication::allWidgets())
    if (widget->objectName() == name)
      if (auto* menu = qobject_cast<QMenu*>(widget)) return menu;
  return nullptr;
}

TEST(FlyoutMenus, ARightClickInADropDownOffersTheButtonsMenuAndChoosesNothing) {
  testing::ViewerDriver viewer;
  testing::SamplePdfs samples;
  viewer.Open(samples.WithPages(1));
  // One registry serves the whole process, so the names here are this test's own and its buttons
  // are released at the end.
  ToolbarRegistry& registry = ToolbarRegistry::Instance();
  PluginToolbar* row = registry.NewToolbar("FlyRow", "Fly Row");
  PluginToolbar* drop = registry.NewToolbar("FlyDrop", "Fly Drop");
  PluginToolButton* pen = registry.NewButton(InternAtom("FlyPen"), false);
  PluginToolButton* box = registry.NewButton(InternAtom("FlyBox"), false);
  pen->label = "Pen";
  box->label = "Box";
  int ran = 0;
  box->execute = {[](void* data) { ++*static_cast<int*>(data); }, &ran};
  // The procedure runs when the context menu is filled. It lets go of its own reference to the
  // item after Insert, and the item still shows up in the menu below.
  box->menuProcs.push_back({[](VerdMenu menu, void*) {
                              HostMenuItem* item = HostMenuItem::New(
                                  {.title = "Box Options", .name = "BoxOptions"}, nullptr, nullptr);
                              HostMenu::FromHandle(menu, "filling").Insert(*item, -1);
                              item->Release();
                            },
                            nullptr});
  registry.AddButton(row, pen, kVerdToolbarAfter, nullptr);
  registry.AddButton(drop, box, kVerdToolbarAfter, nullptr);
  // From here the drop toolbar is the pen's flyout: its buttons become a QMenu that carries the
  // toolbar's name, which is how it is found below.
  registry.SetFlyout(pen, drop);
  for (int i = 0; i < 3; ++i) QApplication::processEvents();  // the toolbars are built again

  QMenu* menu = ShownMenu(QStringLiteral("FlyDrop"));
  ASSERT_NE(menu, nullptr);
  menu->popup(QPoint(100, 100));
  QApplication::processEvents();
  ASSERT_FALSE(menu->actions().isEmpty());
  // The menu was popped up first so that its entries have places. Its first entry is the box, and
  // the centre of it is where both mouse events go.
  const QPoint at = menu->actionGeometry(menu->actions().front()).center();
  QStringList offered;
  // The context menu runs its own event loop inside sendEvent, so the timer has to be set
  // beforehand. It fires in that loop, reads the entries and closes the menu; without it sendEvent
  // would not come back.
  QTimer::singleShot(0, [&] {
    if (QMenu* context = ShownMenu(QStringLiteral("ToolButtonContextMenu"))) {
      for (QAction* action : context->actions()) offered << action->text();
      context->close();
    }
  });
  QContextMenuEvent asked(QContextMenuEvent::Mouse, at, menu->mapToGlobal(at));
  QApplication::sendEvent(menu, &asked);
  EXPECT_EQ(offered, QStringList{QStringLiteral("Box Options")});

  // The button comes up again over the same entry, which must not count as choosing it: ran stays
  // 0.
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), QPointF(menu->mapToGlobal(at)),
                      Qt::RightButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(menu, &release);
  QApplication::processEvents();
  EXPECT_EQ(ran, 0);
  menu->close();
  registry.ReleaseButton(box);
  registry.ReleaseButton(pen);
  QApplication::processEvents();
}

TEST(DropDownMenus, AButtonsDropDownGoesWithItsWindow) {
  ToolbarRegistry& registry = ToolbarRegistry::Instance();
  PluginToolbar* row = registry.NewToolbar("DropRow", "Drop Row");
  PluginToolButton* pen = registry.NewButton(InternAtom("DropPen"), false);
  pen->label = "Pen";
  HostMenu* model = HostMenu::New("", "DropPenMenu", nullptr);
  HostMenuItem* item =
      HostMenuItem::New({.title = "Pen Options", .name = "PenOptions"}, nullptr, nullptr);
  model->Insert(*item, -1);
  item->Release();
  pen->dropMenu = model->handle();
  registry.AddButton(row, pen, kVerdToolbarAfter, nullptr);

  // A QPointer turns null when its menu is destroyed, so it can be asked after the window has
  // gone.
  QPointer<QMenu> shown;
  {
    testing::ViewerDriver viewer;
    testing::SamplePdfs samples;
    viewer.Open(samples.WithPages(1));
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    shown = ShownMenu(QStringLiteral("DropPenMenu"));
    EXPECT_FALSE(shown.isNull());
  }
  // Objects given to deleteLater go only when their DeferredDelete event is delivered, so it is
  // sent here, for every receiver, before the check.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(shown.isNull()) << "the drop-down outlived its window";

  // The button goes before the menu model it points to.
  registry.ReleaseButton(pen);
  model->Release();
  QApplication::processEvents();
}

}  // namespace
}  // namespace verdant
