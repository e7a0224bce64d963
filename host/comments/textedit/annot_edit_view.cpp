#include "host/comments/textedit/annot_edit_view.h"

#include <QFocusEvent>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QKeyEvent>
#include <QPen>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <cmath>

#include "host/comments/textedit/matched_layout.h"
#include "host/viewer/pages/page_canvas.h"

namespace verdant::text_edit {

namespace {

constexpr double kOutlineRoom = 2;  // points around the text's area
constexpr int kViewRoom = 3;        // pixels around the outline
// Hinted glyphs on the screen may run a little wider than the layout's
// outlines: the view leaves them this much of the lines' length.
constexpr double kGlyphRoom = 0.08;

}  // namespace

/// The text item with the edit's keys: Escape ends the edit, the owner's
/// filter sees each key first, and a soft line break is a paragraph.
class AnnotEditView::TextItem : public QGraphicsTextItem {
 public:
  TextItem(std::function<bool(QKeyEvent&)> filter, std::function<void()> onEscape)
      : filter_(std::move(filter)), onEscape_(std::move(onEscape)) {}

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (filter_ && filter_(*event)) return;
    if (event->key() == Qt::Key_Escape) {
      onEscape_();
      return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() & Qt::ShiftModifier) {
      textCursor().insertBlock();
      return;
    }
    QGraphicsTextItem::keyPressEvent(event);
  }

 private:
  std::function<bool(QKeyEvent&)> filter_;
  std::function<void()> onEscape_;
};

AnnotEditView::AnnotEditView(PageCanvas& canvas, int page, TextFrame frame, QTextDocument* document,
                             MatchedLayout* layout, std::function<bool(QKeyEvent&)> keyFilter,
                             std::function<void()> onDone)
    : QGraphicsView(canvas.viewport()),
      canvas_(canvas),
      page_(page),
      frame_(frame),
      layout_(layout),
      onDone_(std::move(onDone)) {
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setStyleSheet(QStringLiteral("background: transparent"));
  viewport()->setAutoFillBackground(false);
  setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
  setAttribute(Qt::WA_InputMethodEnabled);
  viewport()->setCursor(Qt::IBeamCursor);

  auto* scene = new QGraphicsScene(this);
  setScene(scene);
  outline_ = scene->addRect(QRectF(), QPen(QColor(80, 80, 80), 0, Qt::DotLine));
  item_ = new TextItem(std::move(keyFilter), [this] { onDone_(); });
  item_->setDocument(document);
  // The control may have given the layout a device of its own.
  layout_->UseOwnDevice();
  scene->addItem(item_);
  item_->setTextInteractionFlags(Qt::TextEditorInteraction);
  connect(layout_, &QAbstractTextDocumentLayout::documentSizeChanged, this, [this] { Place(); });
  watched_ = canvas_.viewport();
  watched_->installEventFilter(this);
  Place();
  show();
  setFocus(Qt::OtherFocusReason);
  item_->setFocus(Qt::OtherFocusReason);
}

// The view goes with the page view's viewport, its parent, once the page view
// itself is gone: ask the viewport kept, not the page view.
AnnotEditView::~AnnotEditView() {
  if (watched_ != nullptr) watched_->removeEventFilter(this);
}

void AnnotEditView::Place() {
  if (placing_) return;
  placing_ = true;
  const QTransform toDevice = FrameToDevice(frame_, canvas_, page_);
  const QSizeF text = layout_->documentSize();
  const QRectF area(0, 0, std::max(frame_.width, text.width()),
                    std::max(frame_.height, text.height()));
  const QRectF outline = area.adjusted(-kOutlineRoom, -kOutlineRoom, kOutlineRoom, kOutlineRoom);
  const QRect bounds = toDevice.mapRect(outline).toAlignedRect().adjusted(-kViewRoom, -kViewRoom,
                                                                          kViewRoom, kViewRoom);
  if (geometry() != bounds) setGeometry(bounds);
  frameToView_ = toDevice * QTransform::fromTranslate(-bounds.left(), -bounds.top());
  scene()->setSceneRect(0, 0, bounds.width(), bounds.height());
  item_->setTransform(frameToView_);
  outline_->setRect(outline);
  outline_->setTransform(frameToView_);
  placing_ = false;
}

void AnnotEditView::PlaceCaret(QPointF device) {
  const QPointF inView = device - QPointF(geometry().topLeft());
  bool invertible = false;
  const QPointF inFrame = frameToView_.inverted(&invertible).map(inView);
  QTextCursor cursor(item_->document());
  const QSizeF text = layout_->documentSize();
  const QRectF area(0, 0, std::max(frame_.width, text.width()),
                    std::max(frame_.height, text.height()));
  const int hit =
      invertible && area.contains(inFrame) ? layout_->hitTest(inFrame, Qt::FuzzyHit) : -1;
  if (hit >= 0) {
    cursor.setPosition(hit);
  } else {
    cursor.movePosition(QTextCursor::End);
  }
  item_->setTextCursor(cursor);
}

void AnnotEditView::focusOutEvent(QFocusEvent* event) {
  QGraphicsView::focusOutEvent(event);
  switch (event->reason()) {
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason:
      return;  // the keyboard comes back here
    default:
      break;
  }
  // The focus moves inside an event of someone else: end after it.
  QTimer::singleShot(0, this, [this] { onDone_(); });
}

void AnnotEditView::wheelEvent(QWheelEvent* event) { event->ignore(); }

bool AnnotEditView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == canvas_.viewport() &&
      (event->type() == QEvent::Paint || event->type() == QEvent::Resize)) {
    const QTransform toDevice = FrameToDevice(frame_, canvas_, page_);
    if (toDevice * QTransform::fromTranslate(-geometry().left(), -geometry().top()) != frameToView_)
      QTimer::singleShot(0, this, [this] { Place(); });
  }
  return QGraphicsView::eventFilter(watched, event);
}

}  // namespace verdant::text_edit
