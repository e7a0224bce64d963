/*
 * Builds a menu action whose widget paints a title with a picture below it. As the widget stands
 * in for the menu's own drawing of the item, it also has to do the highlighting, closing and
 * triggering itself.
 */
#include "host/bars/menus/picture_menu_item.h"

#include <QEnterEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QWidgetAction>

#include <algorithm>

namespace verdant {

namespace {

constexpr int kIndent = 24;  // where icons and titles of other items begin
constexpr int kGap = 3;

class PictureItem : public QWidget {
 public:
  PictureItem(QWidgetAction* action, QString title, QImage picture, QWidget* parent)
      : QWidget(parent), action_(action), title_(std::move(title)), picture_(std::move(picture)) {
    setAttribute(Qt::WA_Hover);
    setMouseTracking(true);
  }

  QSize sizeHint() const override {
    const QFontMetrics metrics(font());
    // The wider of title and picture, with the indent on both sides: a 60 pixel title over a 100
    // pixel picture gives 100 + 48 = 148.
    const int width = std::max(metrics.horizontalAdvance(title_), picture_.width()) + 2 * kIndent;
    // Three gaps: above the title, between title and picture, and below the picture. paintEvent
    // must place things to match.
    return {width, metrics.height() + picture_.height() + 3 * kGap};
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const bool lit = underMouse() && action_->isEnabled();
    if (lit) painter.fillRect(rect(), palette().highlight());
    painter.setPen(lit ? palette().highlightedText().color() : palette().text().color());
    const QFontMetrics metrics(font());
    // drawText takes the baseline, hence the ascent. With a font height of 16 the picture then
    // starts at 2 * 3 + 16 = 22.
    painter.drawText(kIndent, kGap + metrics.ascent(), title_);
    painter.drawImage(kIndent, 2 * kGap + metrics.height(), picture_);
  }
  // Repaints, because the highlight depends on underMouse.
  void enterEvent(QEnterEvent*) override { update(); }
  void leaveEvent(QEvent*) override { update(); }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton || !action_->isEnabled()) return;
    // The menus close first, as they do for other items.
    for (QWidget* up = parentWidget(); up != nullptr; up = up->parentWidget())
      if (auto* menu = qobject_cast<QMenu*>(up)) menu->close();
    action_->trigger();
  }

 private:
  QWidgetAction* action_;
  QString title_;
  QImage picture_;
};

}  // namespace

QAction* NewPictureAction(QMenu& menu, const QString& title, const QImage& picture) {
  auto* action = new QWidgetAction(&menu);
  action->setText(title);
  // The action takes ownership of its default widget, so the plain pointer back to the action is
  // not outlived by it.
  action->setDefaultWidget(new PictureItem(action, title, picture, &menu));
  return action;
}

}  // namespace verdant
