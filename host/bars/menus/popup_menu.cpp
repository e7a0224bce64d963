/*
 * Shows a model menu as a QMenu that blocks until it closes, then maps the chosen action back to
 * its model item. Both entry points first make sure there is a GUI application, work out a global
 * point and a parent widget, and meet in ExecMenu.
 */
#include "host/bars/menus/popup_menu.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QMenu>
#include <QPointer>

#include <cmath>

#include "host/bars/menus/menu_actions.h"
#include "host/bars/menus/menu_model.h"
#include "host/records/page_view_port.h"
#include "host/runtime/core/host_errors.h"

namespace verdant {

namespace {

/// The widget whose pixels are the page view's device points.
QWidget* DeviceWidgetOf(VXPageView pageView) {
  PageViewPort& port = PageViewPort::FromHandle(pageView, "showing a menu");
  // A cast across to QWidget, as a port need not be a widget.
  auto* widget = dynamic_cast<QWidget*>(&port);
  if (widget == nullptr) RaiseError(kErrGeneral, "showing a menu: the page view has no window");
  // In a scroll area the viewport holds the content, so its origin excludes frame and scroll bars.
  if (auto* area = dynamic_cast<QAbstractScrollArea*>(widget)) return area->viewport();
  return widget;
}

/// Shows the menu at a global point over `parent` and runs what is chosen.
bool ExecMenu(HostMenu& menu, QWidget* parent, QPoint at, bool runChosen,
              std::int32_t highlighted) {
  QMenu shown(parent);
  shown.setObjectName(QString::fromStdString(menu.name()));
  AddItemActions(shown, menu, false, parent != nullptr ? parent->window() : nullptr);
  const QList<QAction*> actions = shown.actions();
  // Indexes the actions shown, not the model's items. -1 or an index past the end highlights
  // nothing.
  QAction* under =
      highlighted >= 0 && highlighted < actions.size() ? actions[highlighted] : nullptr;
  QAction* chosen = shown.exec(at, under);
  HostMenuItem* item = ItemOfAction(chosen);
  // A menu dismissed without a choice ends here.
  if (item == nullptr) return false;
  if (runChosen) {
    item->Retain();  // the command may take its own item away
    // Releases in a destructor, so the reference is given back even when Run throws.
    struct Release {
      HostMenuItem* item;
      ~Release() { item->Release(); }
    } release{item};
    item->Run();  // inside the caller's frame: its errors are the caller's
  }
  return true;
}

void NeedWindows(HostMenu& menu) {
  // The cast fails for a plain QCoreApplication as well as for none, and a QMenu needs a
  // QApplication.
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
    RaiseError(kErrGeneral, "showing the menu \"" + menu.name() + "\": there is no window");
}

}  // namespace

bool PopUpHostMenu(VXPageView pageView, HostMenu& menu, double x, double y, bool runChosen,
                   std::int32_t highlighted) {
  NeedWindows(menu);
  QWidget* view = DeviceWidgetOf(pageView);
  // Rounds to the nearest pixel: 10.6 becomes 11, where a bare cast would give 10.
  const QPoint at =
      view->mapToGlobal(QPoint(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))));
  return ExecMenu(menu, view, at, runChosen, highlighted);
}

bool PopUpHostMenuAt(HostMenu& menu, std::int32_t x, std::int32_t y) {
  NeedWindows(menu);
  // No active window means a null parent, which ExecMenu allows for.
  return ExecMenu(menu, QApplication::activeWindow(), QPoint(x, y), true, -1);
}

}  // namespace verdant
