#include "host/bars/menus/plugin_menu_bar.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>

#include <vector>

#include "host/bars/menus/host_menubar.h"
#include "host/bars/menus/menu_actions.h"

namespace verdant {

namespace {

class PluginMenuBar : public QObject {
 public:
  explicit PluginMenuBar(QMainWindow& window) : QObject(&window), window_(window) {
    listener_ = AddMenuListener([this] { Schedule(); });
    Rebuild();
    qApp->installEventFilter(this);  // the first key of a shortcut, below
  }

 protected:
  /// Menus that fill themselves as they open hold no items, and so no keys,
  /// until then: before the first key that may be a shortcut reaches the
  /// window, every such menu of its menu bar is filled once, as opening it
  /// would, so that its items' keys work unopened.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (filled_ || event->type() != QEvent::ShortcutOverride) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || widget->window() != &window_) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool shortcutLike =
        (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0 ||
        (key->key() >= Qt::Key_F1 && key->key() <= Qt::Key_F35);
    if (!shortcutLike) return false;
    filled_ = true;
    for (QAction* action : window_.menuBar()->actions())
      if (QMenu* menu = action->menu()) FillUnopened(*menu);
    return false;
  }

 private:
  static void FillUnopened(QMenu& menu) {
    Q_EMIT menu.aboutToShow();
    Q_EMIT menu.aboutToHide();  // closed again: every item takes its keys
    for (QAction* action : menu.actions())
      if (QMenu* sub = action->menu()) FillUnopened(*sub);
  }

  ~PluginMenuBar() override { RemoveMenuListener(listener_); }
  PluginMenuBar(const PluginMenuBar&) = delete;
  PluginMenuBar& operator=(const PluginMenuBar&) = delete;

 private:
  void Schedule() {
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
    for (const QPointer<QObject>& object : made_) delete object.data();
    made_.clear();
    const HostMenubar& bar = HostMenubar::Instance();
    QAction* before = nullptr;  // plug-in menus go before the next viewer menu
    const auto& menus = bar.menus();
    for (auto it = menus.rbegin(); it != menus.rend(); ++it) {
      HostMenu& menu = **it;
      if (bar.IsViewerMenu(menu)) {
        QMenu* shown = ViewerMenu(menu.name());
        if (shown == nullptr) continue;
        before = shown->menuAction();
        if (menu.items().empty()) continue;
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
  bool filled_ = false;  // the lazily filled menus, once
};

}  // namespace

void AttachPluginMenus(QMainWindow& window) { new PluginMenuBar(window); }

}  // namespace verdant
