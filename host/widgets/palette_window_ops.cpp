#include "host/widgets/palette_window_ops.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "host/bars/menus/menu_model.h"
#include "host/bars/menus/popup_menu.h"
#include "host/runtime/core/host_errors.h"
#include "host/runtime/core/served_memory.h"
#include "host/runtime/prefs/pref_ops.h"
#include "host/widgets/host_view.h"
#include "host/widgets/view_window.h"

namespace verdant::widgets {

namespace {

constexpr const char* kFrameSection = "Window";
// Smaller than this a kept frame is a mistake: the window could not be used.
constexpr int kSmallestSide = 40;

/// Whether the windows a floating window belongs to have gone: its owner,
/// or for one without an owner every other window but floating ones.
bool OwnersGone(const QWidget& window) {
  if (const QWidget* owner = window.parentWidget()) return !owner->isVisible();
  for (const QWidget* top : QApplication::topLevelWidgets())
    if (top != &window && top->isVisible() && top->isWindow() &&
        qobject_cast<const QDialog*>(top) == nullptr && qobject_cast<const QMenu*>(top) == nullptr)
      return false;
  return true;
}

/// A kept frame moved, and shrunk where it is larger, into the screen it
/// was on (the main one when that screen is gone): a frame kept on a larger
/// screen, or left where the window outgrew its screen, would otherwise put
/// the window and its close box out of reach.
/// `frame` is the room the window manager's frame takes beyond the window
/// (another window's, as this one has not been shown yet).
QRect OnScreen(const QRect& kept, QSize frame) {
  const QScreen* screen = QGuiApplication::screenAt(kept.center());
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return kept;
  const QRect area = screen->availableGeometry();
  const int width = std::min(kept.width(), area.width() - frame.width());
  const int height = std::min(kept.height(), area.height() - frame.height());
  const int right = area.left() + area.width() - width - frame.width();
  const int bottom = area.top() + area.height() - height - frame.height();
  return {std::clamp(kept.x(), area.left(), std::max(area.left(), right)),
          std::clamp(kept.y(), area.top(), std::max(area.top(), bottom)), width, height};
}

QSize FrameRoom(const QWidget& window) {
  std::vector<const QWidget*> others{window.parentWidget()};
  for (const QWidget* top : QApplication::topLevelWidgets()) others.push_back(top);
  // Menus and tips have no frame: the first window that has one tells.
  for (const QWidget* other : others) {
    if (other == nullptr || other == &window || !other->isVisible() || !other->isWindow()) continue;
    const QSize room = other->frameGeometry().size() - other->size();
    if (room.width() > 0 || room.height() > 0) return room.expandedTo(QSize(0, 0));
  }
  return {};
}

/// Writes the window's frame under its name whenever it moves or resizes.
class FrameKeeper : public QObject {
 public:
  FrameKeeper(QWidget* window, std::string name) : QObject(window), name_(std::move(name)) {
    window->installEventFilter(this);
  }
  const std::string& name() const { return name_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* window = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize) {
      if (window->isVisible()) Keep(*window);
    } else if (event->type() == QEvent::Close) {
      // Closed along with the window it belongs to (the program quits): it
      // goes without the owner hearing of a close the user never asked for,
      // so that it still counts as open for the next run.
      if (!event->spontaneous() && OwnersGone(*window)) {
        window->hide();
        return true;
      }
    }
    return false;
  }

 private:
  void Keep(const QWidget& window) const {
    const QPoint at = window.frameGeometry().topLeft();
    // Plain integers: the same whatever the locale.
    const std::string value = std::to_string(at.x()) + " " + std::to_string(at.y()) + " " +
                              std::to_string(window.width()) + " " +
                              std::to_string(window.height());
    prefs::SetPrefString(kFrameSection, name_.c_str(), value.c_str());
  }

  std::string name_;
};

/// Hands a view's right clicks to the plug-in.
class ContextClicks : public QObject {
 public:
  ContextClicks(HostView& view, VXViewContextProc proc, void* data)
      : QObject(view.widget()), view_(view), proc_(proc), data_(data) {
    view.widget()->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::ContextMenu) return false;
    const QPoint at = static_cast<QContextMenuEvent*>(event)->globalPos();
    proc_(view_.handle(), at.x(), at.y(), data_);
    return true;
  }

 private:
  HostView& view_;
  VXViewContextProc proc_;
  void* data_;
};

/// The direct children of a kind (these helpers have no meta-object of
/// their own, so Qt's search by kind would find every object).
template <typename Kind>
std::vector<Kind*> ChildrenOf(const QObject& parent) {
  std::vector<Kind*> found;
  for (QObject* child : parent.children())
    if (auto* kind = dynamic_cast<Kind*>(child)) found.push_back(kind);
  return found;
}

}  // namespace

bool KeepWindowFrame(VXWindow window, const char* name) {
  constexpr const char* kWhat = "keeping a window's frame";
  ViewWindow& found = ViewWindow::From(window, kWhat);
  if (name == nullptr || *name == '\0')
    RaiseError(kErrBadParameter, std::string(kWhat) + ": no name");
  for (auto* keeper : ChildrenOf<FrameKeeper>(found))
    if (keeper->name() == name) delete keeper;
  char* kept = prefs::GetPrefString(kFrameSection, name);
  bool applied = false;
  if (kept != nullptr) {
    std::istringstream numbers(kept);
    int x = 0, y = 0, width = 0, height = 0;
    if (numbers >> x >> y >> width >> height && width >= kSmallestSide && height >= kSmallestSide) {
      const QRect frame = OnScreen(QRect(x, y, width, height), FrameRoom(found));
      found.resize(frame.size());
      found.move(frame.topLeft());
      applied = true;
    }
    FreeBlock(kept);
  }
  new FrameKeeper(&found, name);
  return applied;
}

void SetWindowFrame(VXWindow window, const DeviceRect* frame) {
  constexpr const char* kWhat = "setting a window's frame";
  ViewWindow& found = ViewWindow::From(window, kWhat);
  if (frame == nullptr) RaiseError(kErrBadParameter, std::string(kWhat) + ": no frame");
  found.resize(std::max(1, frame->right - frame->left), std::max(1, frame->bottom - frame->top));
  found.move(frame->left, frame->top);
}

void GetWindowDisplayArea(VXWindow window, DeviceRect* out) {
  constexpr const char* kWhat = "asking for a window's screen";
  ViewWindow& found = ViewWindow::From(window, kWhat);
  if (out == nullptr) RaiseError(kErrBadParameter, std::string(kWhat) + ": no place for the area");
  // Before it shows, a window owned by another shows on its owner's screen.
  const QWidget* owner = found.parentWidget();
  QScreen* screen = found.isVisible()                        ? found.screen()
                    : owner != nullptr && owner->isVisible() ? owner->screen()
                                                             : QGuiApplication::primaryScreen();
  const QRect area = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  *out =
      DeviceRect{area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
}

void SetViewContextProc(VXView view, VXViewContextProc proc, void* data) {
  HostView& found = HostView::From(view, "handing a view's right clicks");
  for (auto* old : ChildrenOf<ContextClicks>(*found.widget())) delete old;
  if (proc != nullptr) new ContextClicks(found, proc, data);
}

bool PopUpMenuAtPoint(VerdMenu menu, std::int32_t x, std::int32_t y) {
  return PopUpHostMenuAt(HostMenu::FromHandle(menu, "showing a menu"), x, y);
}

}  // namespace verdant::widgets
