/*
 * Builds the maps that place pages and appearances, as products of QTransforms that apply from
 * left to right.
 */
#include "host/print/print_placement.h"

namespace verdant {

QTransform PageToDevice(const PageBox& crop, int rotation, double scale, QPointF origin) {
  const double x0 = crop.left, x1 = crop.right;
  const double y0 = crop.bottom, y1 = crop.top;
  QTransform turn;
  // Brings negative turns into range: -90 becomes 270.
  switch (((rotation % 360) + 360) % 360) {
    case 90:
      // Gives x' = y - y0 and y' = x - x0, so the page's lower left corner lands at the origin.
      turn = QTransform(0, 1, 1, 0, -y0, -x0);
      break;
    case 180:
      turn = QTransform(-1, 0, 0, 1, x1, -y0);
      break;
    case 270:
      turn = QTransform(0, -1, -1, 0, y1, x1);
      break;
    default:
      turn = QTransform(1, 0, 0, -1, -x0, y1);
      break;
  }
  return turn * QTransform::fromScale(scale, scale) *
         QTransform::fromTranslate(origin.x(), origin.y());
}

QTransform FitOnto(const QRectF& bounds, const QRectF& rect) {
  // An empty box would make the scale below divide by zero.
  if (bounds.width() <= 0 || bounds.height() <= 0) return {};
  return QTransform::fromTranslate(-bounds.left(), -bounds.top()) *
         QTransform::fromScale(rect.width() / bounds.width(), rect.height() / bounds.height()) *
         QTransform::fromTranslate(rect.left(), rect.top());
}

}  // namespace verdant
