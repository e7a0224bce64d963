#pragma once
// Where things go on a printed sheet: a page's default user space to the
// sheet's device pixels, and an appearance form onto its annotation.

#include <QRectF>
#include <QTransform>

namespace verdant {

/// A page's box in its default user space (points, y up).
struct PageBox {
  double left = 0, bottom = 0, right = 0, top = 0;
  double width() const { return right - left; }
  double height() const { return top - bottom; }
};

/// Page space to device pixels (y down) for a page of the crop box and
/// rotation (0, 90, 180 or 270) drawn `scale` pixels a point with the top
/// left corner of what shows at `origin`.
QTransform PageToDevice(const PageBox& crop, int rotation, double scale, QPointF origin);

/// The map that puts `bounds` (a form's box by its matrix) onto `rect`, as
/// annotation appearances are placed; the identity for an empty box. Both
/// are in page space, x and y their lower left corner.
QTransform FitOnto(const QRectF& bounds, const QRectF& rect);

}  // namespace verdant
