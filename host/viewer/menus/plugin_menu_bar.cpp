/*
 * Mirrors the host's menu model into a window's Qt menu bar. A change heard by the listener queues
 * a rebuild on the event loop; the rebuild deletes what the last one made, then adds items to the
 * menus the viewer already has and creates the rest. The listener captures this object, so the
 * destructor has to remove it.
 */
#include "plugin_menu_bar.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>

#include <vector>

#include "host_menubar.h"
#include "menu_actions.h"

namespace verdant {

namespace {

class PluginMenuBar : public QObject {
 public:
  explicit PluginMenuBar(QMainWindow& window) : QObject(&window), window_(window) {
    listener_ = AddMenuListener([this] { Schedule(); });
    Rebuild();
  }
  ~PluginMenuBar() override { RemoveMenuListener(listener_); }
  PluginMenuBar(const PluginMenuBar&) = delete;
  PluginMenuBar& operator=(const PluginMenuBar&) = delete;

 private:
  void Schedule() {
    // Ten changes before the timer fires cost one rebuild. The flag drops before Rebuild runs, so
    // a change made during it queues another.
    if (scheduled_) return;
    scheduled_ = true;
    QTimer::singleShot(0, this, [this] {
      scheduled_ = false;
      Rebuild();
    });
  }

  QMenu* ViewerMenu(const std::string& name) const {
    for (QAction* action : window_.menuBar()->actions())
      if (QMenu* menu = action->menu(); menu != nullptr && menu->objectName() == name.c_str())
        return menu;
    return nullptr;
  }

  void Keep(const std::vector<QObject*>& made) {
    for (QObject* object : made) made_.emplace_back(object);
  }

  void Rebuild() {
    // The pointers are guarded: an object that went away with its parent earlier in this loop
    // reads as null, and deleting null does nothing.
    for (const QPointer<QObject>& object : made_) delete object.data();
    made_.clear();
    const HostMenubar& bar = HostMenubar::Instance();
    QAction* before = nullptr;  // plug-in menus go before the next viewer menu
    const auto& menus = bar.menus();
    // Walked backwards because insertMenu needs the menu that follows. For File, Extra, Edit, with
    // Extra from a plug-in, Edit is met first and becomes the anchor, then Extra goes in ahead of
    // it.
    for (auto it = menus.rbegin(); it != menus.rend(); ++it) {
      HostMenu& menu = **it;
      if (bar.IsViewerMenu(menu)) {
        QMenu* shown = ViewerMenu(menu.name());
        if (shown == nullptr) continue;
        before = shown->menuAction();
        if (menu.items().empty()) continue;
        // The separator and the added actions are kept, not the menu, so a rebuild leaves the
        // viewer's own entries in place.
        made_.emplace_back(shown->addSeparator());
        Keep(AddItemActions(*shown, menu, true, &window_));
        continue;
      }
      auto* shown = new QMenu(QString::fromStdString(menu.title()), window_.menuBar());
      shown->setObjectName(QString::fromStdString(menu.name()));
      RefillOnShow(*shown, menu, true, &window_);
      AddItemActions(*shown, menu, true, &window_);
      if (before != nullptr) {
        window_.menuBar()->insertMenu(before, shown);
      } else {
        window_.menuBar()->addMenu(shown);
      }
      before = shown->menuAction();
      made_.emplace_back(shown);
    }
  }

  QMainWindow& window_;
  std::vector<QPointer<QObject>> made_;
  int listener_ = 0;
  bool scheduled_ = false;
};

}  // namespace

// The window is the QObject parent and deletes the new object along with itself.
void AttachPluginMenus(QMainWindow& window) { new PluginMenuBar(window); }

}  // namespace verdant
