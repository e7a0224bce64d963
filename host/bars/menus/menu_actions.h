#pragma once
// Qt actions for the items of a model menu: titles, icons, shortcuts and
// submenus, with their enabled, checked and shown states asked of the
// plug-in each time the Qt menu opens.

#include <QObject>

#include <vector>

class QAction;
class QMenu;
class QWidget;

namespace verdant {

class HostMenu;
class HostMenuItem;

/// Appends an action per item of `menu` to `qmenu` (submenus as Qt menus
/// below it). Each action holds its item; choosing it runs the item when
/// `runOnChoice`, with a failure shown over `reportTo`. Answers what was
/// made, for the caller to delete when the model changes.
std::vector<QObject*> AddItemActions(QMenu& qmenu, HostMenu& menu, bool runOnChoice,
                                     QWidget* reportTo);
/// Makes `qmenu` ask the plug-in's will-show procedure of `menu` (when it
/// has one) each time it is about to open, and then show the items anew.
/// Call before AddItemActions fills `qmenu` the first time.
void RefillOnShow(QMenu& qmenu, HostMenu& menu, bool runOnChoice, QWidget* reportTo);
/// Asks the plug-in for the states of the Qt menu's items (shown, enabled,
/// checked); AddItemActions makes the menu do so each time it opens.
void ShowItemStates(QMenu& qmenu, QWidget* reportTo);
/// The item an action stands for, or null.
HostMenuItem* ItemOfAction(const QAction* action);
/// Runs an item as a choice in a menu does, showing a failure.
void RunItemReporting(HostMenuItem& item, QWidget* reportTo);

}  // namespace verdant
