/*
 * Paints the checked look of a menu picture and adds it to a copy of the icon, leaving the
 * caller's icon unchanged. The frame goes down first, the picture over it and the tick last, so
 * the picture cannot cover the tick.
 */
#include "host/bars/menus/checked_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>

namespace verdant {

namespace {

constexpr QRgb kFrameColor = 0xff3daee9;
constexpr QRgb kFillColor = 0x403daee9;
constexpr QRgb kMarkColor = 0xff1d6a16;
constexpr double kMarkShare = 0.55;  // of the picture's smaller side

}  // namespace

QImage CheckedPicture(const QImage& picture) {
  if (picture.isNull()) return picture;
  QImage shown(picture.size(), QImage::Format_ARGB32_Premultiplied);
  shown.fill(Qt::transparent);
  QPainter painter(&shown);
  painter.setRenderHint(QPainter::Antialiasing);
  const double side = std::min(shown.width(), shown.height());
  // Strokes and margins scale from this width: a side of 32 gives 2, and sides under 16 are held
  // at 1.
  const double line = std::max(1.0, side / 16);
  // A pen is centred on its path, so half a line comes off each side to keep the stroke inside the
  // image.
  const QRectF frame = QRectF(shown.rect()).adjusted(line / 2, line / 2, -line / 2, -line / 2);
  painter.setPen(QPen(QColor::fromRgba(kFrameColor), line));
  painter.setBrush(QColor::fromRgba(kFillColor));
  painter.drawRoundedRect(frame, line * 2, line * 2);
  painter.drawImage(shown.rect(), picture);
  // A white-edged tick in the corner stays readable over any picture.
  const double mark = side * kMarkShare;
  const QPointF corner(shown.width() - line, shown.height() - line);
  QPainterPath tick;
  // For a 32 by 32 picture, `mark` is 17.6 and `corner` is (30, 30), so the tick starts near
  // (12.4, 22.1).
  tick.moveTo(corner + QPointF(-mark, -mark * 0.45));
  tick.lineTo(corner + QPointF(-mark * 0.6, -mark * 0.1));
  tick.lineTo(corner + QPointF(-mark * 0.05, -mark * 0.85));
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(Qt::white, line * 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPath(tick);
  painter.setPen(
      QPen(QColor::fromRgba(kMarkColor), line * 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPath(tick);
  return shown;
}

QIcon WithCheckedForm(const QIcon& icon, const QImage& normal) {
  QIcon both = icon;
  both.addPixmap(QPixmap::fromImage(CheckedPicture(normal)), QIcon::Normal, QIcon::On);
  both.addPixmap(QPixmap::fromImage(CheckedPicture(normal)), QIcon::Active, QIcon::On);
  return both;
}

}  // namespace verdant
