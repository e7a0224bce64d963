#include "host/viewer/messagebar/message_bar_view.h"

#include <QChildEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPainter>
#include <QTextLayout>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "host/bars/toolbars/plugin_toolbar_view.h"
#include "host/icons/host_icons.h"

namespace verdant {

namespace {

constexpr int kIconSize = 24;
constexpr int kMargin = 6;
/// How much of the selection colour the rows take on over the window's.
constexpr double kTint = 0.16;

QColor Mixed(const QColor& base, const QColor& tint, double amount) {
  const auto mix = [amount](int a, int b) { return static_cast<int>(a + (b - a) * amount); };
  return QColor(mix(base.red(), tint.red()), mix(base.green(), tint.green()),
                mix(base.blue(), tint.blue()));
}

/// The toolbar's buttons, made by the same view as the window's toolbars:
/// it wants a main window to put its toolbar in. While the toolbar shows no
/// button (a review whose buttons stand elsewhere) the holder takes no room,
/// or it would squeeze the message into half the row.
class ToolbarHolder : public QMainWindow {
 public:
  ToolbarHolder(QWidget* parent, const std::string& toolbar, std::vector<PluginToolbarView*>& views)
      : QMainWindow(parent) {
    setWindowFlags(Qt::Widget);  // a main window is made a window of its own
    setObjectName(QStringLiteral("messageBarToolbar"));
    auto* nothing = new QWidget(this);
    nothing->setFixedHeight(0);
    setCentralWidget(nothing);
    // It takes its share of the row: the toolbar drops its labels only when
    // even that is too narrow for them.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The row's tint shows through.
    setStyleSheet(QStringLiteral("QMainWindow, QToolBar { background: transparent; border: 0; }"));
    views.push_back(new PluginToolbarView(*this, toolbar));  // this holder's child
    FollowToolbars();
  }

 protected:
  bool event(QEvent* event) override {
    // The view makes its toolbars again when the plug-in changes them. A
    // child that is just being made is no toolbar yet: each is watched.
    if (event->type() == QEvent::ChildAdded)
      static_cast<QChildEvent*>(event)->child()->installEventFilter(this);
    if (event->type() == QEvent::ChildRemoved)
      QTimer::singleShot(0, this, [this] { FollowToolbars(); });
    return QMainWindow::event(event);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if ((event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) &&
        qobject_cast<QToolBar*>(watched) != nullptr)
      FollowToolbars();
    return QMainWindow::eventFilter(watched, event);
  }

 private:
  void FollowToolbars() {
    bool any = false;
    for (const QToolBar* bar : findChildren<QToolBar*>(Qt::FindDirectChildrenOnly))
      any = any || bar->isVisibleTo(this);
    setVisible(any);
  }
};

/// The message of a row: two lines at most, however narrow the row (panels
/// open on both sides leave little), the last ending in an ellipsis when
/// there is more; the whole message is in the tool tip. It keeps room for a
/// few words before the row's buttons take the rest.
class MessageText : public QLabel {
 public:
  explicit MessageText(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    // Wrapping makes the label's height follow its width; setting a policy
    // after it would drop that, and a second line would be cut off.
    setWordWrap(true);
  }

  int heightForWidth(int width) const override {
    return std::min(QLabel::heightForWidth(width), MostHeight());
  }
  QSize sizeHint() const override {
    QSize size = QLabel::sizeHint();
    size.setHeight(std::min(size.height(), MostHeight()));
    return size;
  }
  QSize minimumSizeHint() const override {
    QSize size = QLabel::minimumSizeHint();
    const int words = fontMetrics().averageCharWidth() * kLeastCharacters;
    size.setWidth(std::max(size.width(), std::min(words, QLabel::sizeHint().width())));
    size.setHeight(std::min(size.height(), MostHeight()));
    return size;
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    const QRect room = contentsRect();
    if (QLabel::heightForWidth(width()) <= height()) {
      QLabel::paintEvent(event);
      return;
    }
    QString whole = text();
    whole.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(whole, font());
    QTextOption wrapping;
    wrapping.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(wrapping);
    const QFontMetrics metrics(font());
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    layout.beginLayout();
    int y = room.top();
    for (int line = 0; line < kMostLines; ++line) {
      QTextLine next = layout.createLine();
      if (!next.isValid()) break;
      next.setLineWidth(room.width());
      QString shown = whole.mid(next.textStart(), next.textLength());
      if (line + 1 == kMostLines) {
        shown = whole.mid(next.textStart());
        shown.replace(QChar::LineSeparator, QLatin1Char(' '));
        shown = metrics.elidedText(shown, Qt::ElideRight, room.width());
      }
      painter.drawText(room.left(), y + metrics.ascent(), shown.trimmed());
      y += metrics.lineSpacing();
    }
    layout.endLayout();
  }

 private:
  static constexpr int kMostLines = 2;
  static constexpr int kLeastCharacters = 28;

  int MostHeight() const {
    const QMargins margins = contentsMargins();
    return kMostLines * fontMetrics().lineSpacing() + margins.top() + margins.bottom() +
           2 * margin();
  }
};

}  // namespace

MessageBarView::MessageBarView(QWidget* parent,
                               std::function<void(const std::string& page)> showHowTo)
    : QWidget(parent), showHowTo_(std::move(showHowTo)), rows_(new QVBoxLayout(this)) {
  setObjectName(QStringLiteral("messageBars"));
  rows_->setContentsMargins(0, 0, 0, 0);
  rows_->setSpacing(0);
  // Not Fixed: a fixed height is the one-line guess of the size hint, where
  // a wrapped message needs the height its width gives. The pages below
  // take the stretch, so the bars never grow past that.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  hide();
}

void MessageBarView::Show(const std::vector<MessageBarItem>& items) {
  std::vector<MessageBarItem> active;
  for (const MessageBarItem& item : items)
    if (item.active) active.push_back(item);
  if (active == shown_) return;
  for (QWidget* row : rowWidgets_) {
    row->hide();
    row->setParent(nullptr);
    row->deleteLater();  // a row's own button may be what is running now
  }
  rowWidgets_.clear();
  toolbars_.clear();
  shown_ = std::move(active);
  for (const MessageBarItem& item : shown_) {
    QWidget* row = MakeRow(item);
    rows_->addWidget(row);
    rowWidgets_.push_back(row);
  }
  setVisible(!shown_.empty());
}

QWidget* MessageBarView::MakeRow(const MessageBarItem& item) {
  auto* row = new QWidget(this);
  row->setObjectName(QString::fromStdString(item.name));
  row->setAutoFillBackground(true);
  Tint(*row);
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(kMargin, kMargin / 2, kMargin, kMargin / 2);
  line->setSpacing(kMargin);
  if (item.icon != nullptr) {
    auto* picture = new QLabel(row);
    picture->setObjectName(QStringLiteral("messageBarIcon"));
    picture->setPixmap(IconOf(item.icon).pixmap(kIconSize, kIconSize));
    line->addWidget(picture);
  }
  auto* text = new MessageText(row);
  text->setObjectName(QStringLiteral("messageBarText"));
  text->setText(item.instructions.isEmpty()
                    ? item.description
                    : item.description + QLatin1Char('\n') + item.instructions);
  text->setToolTip(text->text());
  line->addWidget(text, 1);
  if (!item.taskPanel.empty() && showHowTo_) {
    auto* howTo = new QToolButton(row);
    howTo->setObjectName(QStringLiteral("messageBarHowTo"));
    howTo->setText(QStringLiteral("How To"));
    howTo->setToolTip(QStringLiteral("Shows what to do next, beside the pages"));
    howTo->setAutoRaise(true);
    const std::string page = item.taskPanel;
    connect(howTo, &QToolButton::clicked, this, [this, page] { showHowTo_(page); });
    line->addWidget(howTo);
  }
  if (!item.toolbar.empty()) line->addWidget(new ToolbarHolder(row, item.toolbar, toolbars_), 1);
  return row;
}

void MessageBarView::RefreshButtons() {
  for (PluginToolbarView* toolbar : toolbars_) toolbar->Refresh();
}

void MessageBarView::Tint(QWidget& row) const {
  QPalette colours = row.palette();
  colours.setColor(QPalette::Window, Mixed(palette().color(QPalette::Window),
                                           palette().color(QPalette::Highlight), kTint));
  row.setPalette(colours);
}

void MessageBarView::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
    for (QWidget* row : rowWidgets_) Tint(*row);
}

}  // namespace verdant
