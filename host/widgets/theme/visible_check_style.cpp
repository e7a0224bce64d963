#include "host/widgets/theme/visible_check_style.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOption>

namespace verdant::widgets {

namespace {

/// How far the outline goes from the window's colour to the text's.
constexpr double kOutlineShare = 0.45;
/// A disabled box's outline: halfway back to the window.
constexpr double kDisabledShare = 0.5;

QColor Mixed(const QColor& from, const QColor& to, double share) {
  const auto mix = [share](int a, int b) { return static_cast<int>(a + (b - a) * share); };
  return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()),
                mix(from.blue(), to.blue()));
}

}  // namespace

bool VisibleCheckStyle::IsDark(const QPalette& palette) {
  return palette.color(QPalette::Window).lightness() <
         palette.color(QPalette::WindowText).lightness();
}

QColor VisibleCheckStyle::OutlineFor(const QPalette& palette) {
  return Mixed(palette.color(QPalette::Window), palette.color(QPalette::WindowText), kOutlineShare);
}

void VisibleCheckStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                      QPainter* painter, const QWidget* widget) const {
  QProxyStyle::drawPrimitive(element, option, painter, widget);
  if (element != PE_IndicatorCheckBox || option == nullptr || !IsDark(option->palette)) return;
  // The keyboard's focus keeps the style's highlighted outline.
  if ((option->state & State_HasFocus) && (option->state & State_KeyboardFocusChange)) return;
  // Over the style's own outline, at the same place: the mark inside stays.
  const QRect box = option->rect.adjusted(0, 0, -1, -1);
  if (box.width() < 2 || box.height() < 2) return;
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, false);
  painter->setBrush(Qt::NoBrush);
  QColor outline = OutlineFor(option->palette);
  if (!(option->state & State_Enabled))
    outline = Mixed(option->palette.color(QPalette::Window), outline, kDisabledShare);
  painter->setPen(outline);
  painter->drawRect(box);
  painter->restore();
}

void UseVisibleCheckStyle() { QApplication::setStyle(new VisibleCheckStyle); }

}  // namespace verdant::widgets
