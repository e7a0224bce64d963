#pragma once
// The editor laid over a page view: a text item on a transparent scene,
// turned and zoomed with the page, over the text's area. It follows the
// view's scrolling and zooming, and tells its owner when the user ends
// the edit (Escape, or the keyboard going elsewhere).

#include <QGraphicsView>
#include <QPointer>

#include <functional>
#include <memory>

#include "host/comments/textedit/edit_placement.h"

class QGraphicsRectItem;
class QGraphicsTextItem;
class QTextDocument;

namespace verdant {
class PageCanvas;
}

namespace verdant::text_edit {

class MatchedLayout;

class AnnotEditView : public QGraphicsView {
 public:
  /// `keyFilter` sees each key first and answers whether it took it.
  AnnotEditView(PageCanvas& canvas, int page, TextFrame frame, QTextDocument* document,
                MatchedLayout* layout, std::function<bool(QKeyEvent&)> keyFilter,
                std::function<void()> onDone);
  ~AnnotEditView() override;

  /// Stands the editor where the text lies in the view now.
  void Place();
  /// The caret at the text nearest a point of the page view's device
  /// pixels; at the end of the text when the point is outside its area.
  void PlaceCaret(QPointF device);
  QGraphicsTextItem* item() const { return item_; }

 protected:
  void focusOutEvent(QFocusEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class TextItem;

  PageCanvas& canvas_;
  QPointer<QWidget> watched_;  // the viewport whose events are watched
  int page_;
  TextFrame frame_;
  MatchedLayout* layout_;
  std::function<void()> onDone_;
  QGraphicsTextItem* item_ = nullptr;
  QGraphicsRectItem* outline_ = nullptr;
  QTransform frameToView_;
  bool placing_ = false;
};

}  // namespace verdant::text_edit
