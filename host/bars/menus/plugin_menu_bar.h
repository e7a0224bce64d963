#pragma once
// The plug-ins' menus in a window's menu bar: their own menus between the
// viewer's, and their items below the viewer's in the viewer's menus. Shown
// again whenever the model changes.

class QMainWindow;

namespace verdant {

/// Keeps the window's menu bar in step until the window goes. The viewer's
/// menus are found by object name ("File", "Edit", ...).
void AttachPluginMenus(QMainWindow& window);

}  // namespace verdant
