#pragma once
// Plug-ins' toolbars in a window: one Qt toolbar for each toolbar that
// shows on its own, a button for each of its tool buttons, and a drop-down
// for a button's flyout or its menu. It follows the registry: a change of shape builds
// the toolbars again (later, from the event loop, so that a button may go
// while its own click runs); a change of state sets enabled, checked and
// shown anew. Between a change of shape and the new toolbars the old
// buttons do nothing. A right-click on a button, on a toolbar or in a
// flyout's drop-down, shows the context menu that the button's menu
// procedures fill.

#include <QObject>

#include <functional>
#include <string>
#include <vector>

#include "verd_menus.h"

class QAction;
class QMainWindow;
class QMenu;
class QPoint;
class QToolBar;
class QWidget;

namespace verdant {

struct PluginToolButton;
struct PluginToolbar;

class PluginToolbarView : public QObject {
 public:
  /// Makes the face of a button of the plug-in's views (the window layer,
  /// which knows views, sets it); none: such buttons are not shown.
  using ViewFaceMaker = std::function<QWidget*(PluginToolButton& button)>;
  static void SetViewFaceMaker(ViewFaceMaker maker);

  explicit PluginToolbarView(QMainWindow& window);
  /// Shows only the toolbar of that name, even one that does not stand
  /// alone (a window of its own, such as the organizer, shows it).
  PluginToolbarView(QMainWindow& window, std::string onlyToolbar);
  ~PluginToolbarView() override;
  PluginToolbarView(const PluginToolbarView&) = delete;
  PluginToolbarView& operator=(const PluginToolbarView&) = delete;

  /// Asks every button's procedures again.
  void Refresh();
  /// The Qt toolbars shown now, in order.
  const std::vector<QToolBar*>& bars() const { return bars_; }

 protected:
  /// Right-clicks inside a flyout's drop-down.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Shown {
    QAction* action;
    PluginToolButton* button;
    const PluginToolbar* bar;
  };

  void ScheduleRebuild();
  void Rebuild();
  void Clear();
  QAction* MakeAction(PluginToolButton* button, const PluginToolbar* bar, QObject* parent);
  QMenu* MakeFlyout(const PluginToolbar& flyout);
  /// The menu that drops down from a button (its arrow; the button itself
  /// still runs the button).
  QMenu* MakeDropMenu(VerdMenu model);
  /// The button's context menu, as its menu procedures fill it; none
  /// when they add nothing.
  void ShowContextMenu(QAction* action, const QPoint& at);
  void RefreshOne(const Shown& shown);
  /// Fits the toolbars to the window's width: every button shows its label
  /// while there is room; where there is not, the buttons at the end of the
  /// toolbar with the most labels show their icons alone (the label stays
  /// their tip), before any hides behind the toolbar's extension button.
  /// Those hidden there get their labels back (LabelOverflowed).
  void FitToWindow();
  void FitLater();
  /// The buttons that went behind a toolbar's extension button show their
  /// labels again: the drop-down it opens has room for them, and an icon
  /// alone there would not say what it does.
  void LabelOverflowed();

  QMainWindow& window_;
  std::string only_;  // the one toolbar shown, or empty for every one that stands alone
  std::vector<QToolBar*> bars_;
  std::vector<QMenu*> menus_;
  std::vector<Shown> shown_;
  bool rebuildPending_ = false;
  bool fitPending_ = false;
  int listener_ = 0;
};

}  // namespace verdant
