#pragma once
// A part of a pop-up note window that the left button drags: the title
// strip moves the window, the corner grip resizes it. It reports the
// distance dragged as it goes, and once when the button comes up.

#include <QPoint>
#include <QWidget>

#include <functional>

namespace verdant::popup_notes {

class PopupDragHandle : public QWidget {
 public:
  explicit PopupDragHandle(QWidget* parent) : QWidget(parent) {}

  /// Called on press, on each move with the distance from the press, and on
  /// release with the final distance.
  void set_onBegin(std::function<void()> onBegin) { onBegin_ = std::move(onBegin); }
  void set_onDrag(std::function<void(QPoint)> onDrag) { onDrag_ = std::move(onDrag); }
  void set_onEnd(std::function<void(QPoint)> onEnd) { onEnd_ = std::move(onEnd); }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::function<void()> onBegin_;
  std::function<void(QPoint)> onDrag_;
  std::function<void(QPoint)> onEnd_;
  QPoint pressed_;
  bool dragging_ = false;
};

/// The corner grip: a few diagonal lines.
class PopupGrip : public PopupDragHandle {
 public:
  static constexpr int kSize = 14;
  explicit PopupGrip(QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace verdant::popup_notes
