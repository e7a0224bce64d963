#include "host/bars/menus/menu_actions.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "host/bars/menus/checked_icon.h"
#include "host/bars/menus/menu_model.h"
#include "host/bars/menus/menu_will_show.h"
#include "host/bars/menus/picture_menu_item.h"
#include "host/guard/event_guard.h"
#include "host/icons/host_icons.h"

namespace verdant {

namespace {

constexpr const char* kItemProperty = "verdantMenuItem";
constexpr const char* kHookedProperty = "verdantMenuStates";
constexpr const char* kRefillProperty = "verdantMenuRefill";

QKeySequence ShortcutOf(const HostMenuItem::Look& look) {
  if (look.shortcut == 0) return {};
  int key = QChar(static_cast<unsigned char>(look.shortcut)).toUpper().unicode();
  if ((look.modifiers & kVerdMenuKeyShift) != 0) key |= Qt::SHIFT;
  if ((look.modifiers & kVerdMenuKeyAlt) != 0) key |= Qt::ALT;
  if ((look.modifiers & kVerdMenuKeyControl) != 0) key |= Qt::CTRL;
  return QKeySequence(key);
}

/// Whether the menu hangs from a window's menu bar. Only there do an item's
/// keys work with the menu closed: the same item shown again in a button's
/// or a panel's menu would make its keys ambiguous, and Qt runs neither.
bool InMenuBar(const QMenu& qmenu) {
  for (const QWidget* up = qmenu.parentWidget(); up != nullptr; up = up->parentWidget()) {
    if (qobject_cast<const QMenuBar*>(up) != nullptr) return true;
    if (qobject_cast<const QMenu*>(up) == nullptr) return false;
  }
  return false;
}

}  // namespace

void ShowItemStates(QMenu& qmenu, QWidget* reportTo) {
  for (QAction* action : qmenu.actions()) {
    HostMenuItem* item = ItemOfAction(action);
    if (item == nullptr || item->IsSeparator()) continue;
    if (item->menu() == nullptr) {
      // Taken out of its menu since this one was shown (a menu filled
      // anew): its procedures' data may be gone, so it is asked nothing.
      action->setEnabled(false);
      continue;
    }
    RunGuarded(reportTo, "Asking about a menu item failed", [&] {
      action->setVisible(item->IsVisible());
      action->setEnabled(item->IsEnabled());
      if (action->isCheckable()) action->setChecked(item->IsMarked());
    });
  }
}

namespace {

/// Shortcuts reach only enabled actions: while the menu is closed every
/// item takes its keys, and running asks whether it is enabled.
void EnableForKeys(QMenu& qmenu) {
  for (QAction* action : qmenu.actions())
    if (ItemOfAction(action) != nullptr && !action->shortcut().isEmpty()) action->setEnabled(true);
}

QAction* ActionFor(QMenu& qmenu, HostMenuItem& item, bool runOnChoice, QWidget* reportTo) {
  if (item.IsSeparator()) return qmenu.addSeparator();
  QString title = QString::fromStdString(item.look().title);
  title.replace(QLatin1Char('&'), QStringLiteral("&&"));
  // The plug-in may have released the item's icon since; the item then
  // shows none rather than fail the whole menu.
  const VerdIcon icon = IsLiveIcon(item.look().icon) ? item.look().icon : nullptr;
  const QImage picture = icon != nullptr ? IconImage(icon, kVerdIconNormal) : QImage();
  // Icons are square; a picture of other proportions is shown as it is.
  const bool wide = picture.width() > kPictureItemMinWidth && picture.width() != picture.height() &&
                    item.submenu() == nullptr;
  QAction* action =
      wide ? NewPictureAction(qmenu, QString::fromStdString(item.look().title), picture)
           : new QAction(title, &qmenu);
  action->setObjectName(QString::fromStdString(item.name()));
  action->setCheckable(static_cast<bool>(item.marked));
  if (icon != nullptr && !wide)
    action->setIcon(action->isCheckable() ? WithCheckedForm(IconOf(icon), picture) : IconOf(icon));
  action->setShortcut(ShortcutOf(item.look()));
  if (!InMenuBar(qmenu)) action->setShortcutContext(Qt::WidgetShortcut);
  item.Retain();
  action->setProperty(kItemProperty, QVariant::fromValue(static_cast<void*>(&item)));
  QObject::connect(action, &QObject::destroyed, [&item] { item.Release(); });
  if (runOnChoice)
    QObject::connect(action, &QAction::triggered, action,
                     [&item, reportTo] { RunItemReporting(item, reportTo); });
  qmenu.addAction(action);
  return action;
}

}  // namespace

void RefillOnShow(QMenu& qmenu, HostMenu& menu, bool runOnChoice, QWidget* reportTo) {
  if (qmenu.property(kRefillProperty).toBool()) return;
  qmenu.setProperty(kRefillProperty, true);
  menu.Retain();
  QObject::connect(&qmenu, &QObject::destroyed, [&menu] { menu.Release(); });
  QObject::connect(&qmenu, &QMenu::aboutToShow, &qmenu, [&qmenu, &menu, runOnChoice, reportTo] {
    if (!HasMenuWillShow(menu.handle())) return;
    RunGuarded(reportTo, ("Filling the menu " + menu.name() + " failed").c_str(),
               [&] { RunMenuWillShow(menu.handle()); });
    // The procedure may have changed every item: show them anew.
    for (QMenu* child : qmenu.findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly))
      child->deleteLater();
    qmenu.clear();
    RunGuarded(reportTo, ("Showing the menu " + menu.name() + " failed").c_str(),
               [&] { AddItemActions(qmenu, menu, runOnChoice, reportTo); });
  });
}

HostMenuItem* ItemOfAction(const QAction* action) {
  if (action == nullptr) return nullptr;
  return static_cast<HostMenuItem*>(action->property(kItemProperty).value<void*>());
}

void RunItemReporting(HostMenuItem& item, QWidget* reportTo) {
  item.Retain();  // the command may take its own item away
  RunGuarded(reportTo, ("The command " + item.name() + " failed").c_str(), [&] { item.Run(); });
  item.Release();
}

std::vector<QObject*> AddItemActions(QMenu& qmenu, HostMenu& menu, bool runOnChoice,
                                     QWidget* reportTo) {
  std::vector<QObject*> made;
  for (HostMenuItem* item : menu.items()) {
    QAction* action = ActionFor(qmenu, *item, runOnChoice, reportTo);
    made.push_back(action);
    if (item->submenu() == nullptr || item->IsSeparator()) continue;
    auto* sub = new QMenu(action->text(), &qmenu);
    sub->setObjectName(QString::fromStdString(item->submenu()->name()));
    RefillOnShow(*sub, *item->submenu(), runOnChoice, reportTo);
    AddItemActions(*sub, *item->submenu(), runOnChoice, reportTo);
    action->setMenu(sub);
    made.push_back(sub);
  }
  if (!qmenu.property(kHookedProperty).toBool()) {
    qmenu.setProperty(kHookedProperty, true);
    QObject::connect(&qmenu, &QMenu::aboutToShow, &qmenu,
                     [&qmenu, reportTo] { ShowItemStates(qmenu, reportTo); });
    QObject::connect(&qmenu, &QMenu::aboutToHide, &qmenu, [&qmenu] { EnableForKeys(qmenu); });
  }
  return made;
}

}  // namespace verdant
