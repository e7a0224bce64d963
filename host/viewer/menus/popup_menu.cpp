/*
 * Shows a host menu at a point of the page view and tells whether an item was chosen. The Qt menu
 * lives on the stack for this one call: exec blocks until the user picks or dismisses, then the
 * chosen action is mapped back to its host item, which runs here only if the caller asked for
 * that.
 */
#include "popup_menu.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QMenu>
#include <QPointer>

#include <cmath>

#include "host_errors.h"
#include "menu_actions.h"
#include "menu_model.h"
#include "page_view_port.h"

namespace verdant {

namespace {

/// The widget whose pixels are the page view's device points.
QWidget* DeviceWidgetOf(VXPageView pageView) {
  PageViewPort& port = PageViewPort::FromHandle(pageView, "showing a menu");
  auto* widget = dynamic_cast<QWidget*>(&port);
  if (widget == nullptr) RaiseError(kErrGeneral, "showing a menu: the page view has no window");
  // A scroll area's own coordinates include its frame, so the viewport is what the points are
  // measured in.
  if (auto* area = dynamic_cast<QAbstractScrollArea*>(widget)) return area->viewport();
  return widget;
}

}  // namespace

bool PopUpHostMenu(VXPageView pageView, HostMenu& menu, double x, double y, bool runChosen,
                   std::int32_t highlighted) {
  // Checked before a QMenu is built, since widgets need a QApplication and not just a core one.
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
    RaiseError(kErrGeneral, "showing the menu \"" + menu.name() + "\": there is no window");
  QWidget* view = DeviceWidgetOf(pageView);
  QMenu shown(view);
  shown.setObjectName(QString::fromStdString(menu.name()));
  AddItemActions(shown, menu, false, view->window());
  const QList<QAction*> actions = shown.actions();
  // An index outside the list highlights nothing: with four actions, 0 to 3 pick one, while -1 and
  // 4 give null.
  QAction* under =
      highlighted >= 0 && highlighted < actions.size() ? actions[highlighted] : nullptr;
  const QPoint at =
      view->mapToGlobal(QPoint(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))));
  QAction* chosen = shown.exec(at, under);
  HostMenuItem* item = ItemOfAction(chosen);
  if (item == nullptr) return false;
  if (runChosen) {
    item->Retain();  // the command may take its own item away
    struct Release {
      HostMenuItem* item;
      ~Release() { item->Release(); }
    } release{item};
    // The result of Run is dropped: true tells the caller that an item was chosen, even if it did
    // not run.
    item->Run();  // inside the caller's frame: its errors are the caller's
  }
  return true;
}

}  // namespace verdant
