#include "host/viewer/bezel/notify_view.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QPointer>
#include <QTextLayout>
#include <QVariant>

#include <algorithm>

#include "host/records/page_view_port.h"
#include "host/runtime/core/host_errors.h"
#include "host/widgets/host_view.h"
#include "host/widgets/toolkit_suites_served.h"
#include "verd_view_suites.h"

namespace verdant::bezel {

namespace {

using widgets::HostView;
using widgets::ViewKind;

constexpr int kMargin = 12;     // from the page view's top edge
constexpr int kMaxWidth = 720;  // a long message wraps rather than spans the view
constexpr int kRadius = 6;
constexpr int kMostLines = 2;  // of a message, at most; the rest is in the tool tip
// What a label cut to its lines keeps: the whole text, what it shows, and
// whether the tool tip is the panel's own.
constexpr const char* kWholeText = "verdantWholeText";
constexpr const char* kShownText = "verdantShownText";
constexpr const char* kTipGiven = "verdantTipGiven";

/// The panel: follows its page view's size, tells clicks, fades.
class NotifyFrame : public QFrame {
 public:
  explicit NotifyFrame(QWidget* over) : QFrame(over), over_(over) {
    setObjectName("verdantNotifyView");
    setAttribute(Qt::WA_StyledBackground, true);
    opacity_ = new QGraphicsOpacityEffect(this);
    opacity_->setOpacity(1.0);
    setGraphicsEffect(opacity_);
    over->installEventFilter(this);
    hide();
  }

  void SetBackground(const VXNotifyColor* colour) {
    if (colour == nullptr) {
      setStyleSheet(QStringLiteral("#verdantNotifyView { border-radius: %1px; }").arg(kRadius));
      setBackgroundRole(QPalette::ToolTipBase);
      setForegroundRole(QPalette::ToolTipText);
      return;
    }
    // Texts and buttons in white; a button with a label (a code ending in
    // "btn") is drawn as a button, pictures without a frame.
    setStyleSheet(
        QStringLiteral("#verdantNotifyView { background: rgb(%1, %2, %3); border-radius: "
                       "%4px; } #verdantNotifyView QLabel { color: white; } "
                       "#verdantNotifyView QToolButton { color: white; border: none; "
                       "background: transparent; } "
                       "#verdantNotifyView QToolButton[text]:!checked:hover { "
                       "background: rgba(255, 255, 255, 40); } "
                       "#verdantNotifyView QToolButton#obtn { border: 1px solid "
                       "rgba(255, 255, 255, 160); border-radius: 4px; padding: 2px 10px; }")
            .arg(colour->red)
            .arg(colour->green)
            .arg(colour->blue)
            .arg(kRadius));
  }
  void SetOpacity(float value) { opacity_->setOpacity(std::clamp(value, 0.0F, 1.0F)); }

  VXClickProc clickProc = nullptr;
  void* clickData = nullptr;
  VXView handle = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == over_ && event->type() == QEvent::Resize) Place();
    return QFrame::eventFilter(watched, event);
  }
  void showEvent(QShowEvent* event) override {
    QFrame::showEvent(event);
    Place();
  }
  /// A text changed in place ("Publishing..." becoming what was published)
  /// asks for a new layout: the panel takes the new text's size. Placing
  /// asks again, so only a change of the texts places it anew.
  bool event(QEvent* event) override {
    const bool handled = QFrame::event(event);
    if (event->type() == QEvent::LayoutRequest && isVisible() && Texts() != placedFor_) Place();
    return handled;
  }
  void mousePressEvent(QMouseEvent* event) override {
    event->accept();
    if (clickProc != nullptr) clickProc(handle, clickData);
  }

 private:
  /// Across the middle of the view's top, as wide as its content needs; a
  /// message too long for the room wraps onto a second line, and one that
  /// needs more ends in an ellipsis, the whole of it in its tool tip (a
  /// panel of many lines would hide the page it speaks of).
  void Place() {
    placedFor_ = Texts();
    for (QLabel* text : findChildren<QLabel*>()) Restore(*text);
    Wrap(false);
    adjustSize();
    const int room = std::min(kMaxWidth, std::max(over_->width() - 2 * kMargin, 0));
    const bool fits = sizeHint().width() <= room;
    if (!fits) Wrap(true);
    const int width = fits ? sizeHint().width() : room;
    resize(width, heightForWidth(width) > 0 ? heightForWidth(width) : sizeHint().height());
    if (!fits) {
      if (layout() != nullptr) layout()->activate();
      bool cut = false;
      for (QLabel* text : findChildren<QLabel*>()) cut = Shorten(*text) || cut;
      if (cut) {
        if (layout() != nullptr) layout()->invalidate();
        resize(width, heightForWidth(width) > 0 ? heightForWidth(width) : sizeHint().height());
      }
    }
    move((over_->width() - width) / 2, kMargin);
    raise();
  }

  /// Cuts a wrapped text to the lines it may take at its width; false when
  /// it fits as it is.
  bool Shorten(QLabel& text) {
    if (!text.wordWrap() || text.text().isEmpty() || text.width() <= 0) return false;
    const QFontMetrics metrics(text.font());
    const QString whole = text.text();
    const int width = text.width();
    QTextLayout lines(whole, text.font());
    lines.beginLayout();
    QString shown;
    for (int line = 0; line < kMostLines; ++line) {
      QTextLine next = lines.createLine();
      if (!next.isValid()) break;
      next.setLineWidth(width);
      const QString part = whole.mid(next.textStart(), next.textLength());
      // The last line keeps what is left, cut at its end.
      shown += line + 1 < kMostLines
                   ? part
                   : metrics.elidedText(whole.mid(next.textStart()), Qt::ElideRight, width);
    }
    const bool more = lines.createLine().isValid();
    lines.endLayout();
    if (!more) return false;
    text.setProperty(kWholeText, whole);
    text.setProperty(kShownText, shown);
    text.setProperty(kTipGiven, text.toolTip().isEmpty());
    if (text.toolTip().isEmpty()) text.setToolTip(whole);
    text.setText(shown);
    return true;
  }

  /// The whole of a text cut before, unless a new one replaced it.
  static QString Whole(const QLabel& text) {
    const QVariant whole = text.property(kWholeText);
    return whole.isValid() && text.text() == text.property(kShownText).toString() ? whole.toString()
                                                                                  : text.text();
  }

  static void Restore(QLabel& text) {
    if (!text.property(kWholeText).isValid()) return;
    const QString whole = Whole(text);
    if (text.property(kTipGiven).toBool()) text.setToolTip(QString());
    text.setProperty(kWholeText, QVariant());
    text.setProperty(kShownText, QVariant());
    text.setProperty(kTipGiven, QVariant());
    if (text.text() != whole) text.setText(whole);
  }

  /// Wrapping only when needed: a wrapping label guesses a narrower width
  /// even for a message that fits on one line.
  void Wrap(bool on) {
    for (QLabel* text : findChildren<QLabel*>())
      if (!text->text().isEmpty()) text->setWordWrap(on);
    if (layout() != nullptr) layout()->invalidate();
  }

  QString Texts() const {
    QString all;
    for (const QLabel* text : findChildren<QLabel*>()) all += Whole(*text) + QChar(u'\n');
    return all;
  }

  QWidget* over_;
  QGraphicsOpacityEffect* opacity_;
  QString placedFor_;  // the texts the panel was last sized for
};

NotifyFrame& Frame(VXView view, const char* what) {
  auto* frame = qobject_cast<QFrame*>(HostView::From(view, what).widget());
  auto* notify = dynamic_cast<NotifyFrame*>(frame);
  if (notify == nullptr) RaiseError(kErrBadParameter, std::string(what) + ": not a notify view");
  return *notify;
}

const VXNotifyViewSuite kSuite = {
    .size = sizeof(VXNotifyViewSuite),
    .NewNotifyView =
        [](VXPageView pageView, const VXNotifyColor* background) {
          auto* canvas = dynamic_cast<QAbstractScrollArea*>(
              &PageViewPort::FromHandle(pageView, "NewNotifyView"));
          if (canvas == nullptr) RaiseError(kErrBadParameter, "NewNotifyView: no page view widget");
          auto* frame = new NotifyFrame(canvas->viewport());
          frame->SetBackground(background);
          auto* view = new HostView(frame, ViewKind::kRow, 0);
          frame->layout()->setContentsMargins(10, 6, 10, 6);
          frame->layout()->setSpacing(8);
          frame->handle = view->handle();
          return view->handle();
        },
    .SetOpacity = [](VXView view, float opacity) { Frame(view, "SetOpacity").SetOpacity(opacity); },
    .SetClickProc =
        [](VXView view, VXClickProc proc, void* data) {
          NotifyFrame& frame = Frame(view, "SetClickProc");
          frame.clickProc = proc;
          frame.clickData = data;
        },
};

}  // namespace

void ServeNotifyViewSuite() {
  widgets::AddServedSuite("VX Notify View Suite", kVXNotifyViewSuiteVersion,
                          []() -> const void* { return &kSuite; });
}

}  // namespace verdant::bezel
