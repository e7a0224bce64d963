/*
 * Works out where an annotation lands in a page view and how its appearance is painted there.
 * PlaceAnnot takes the view's page-to-device map, replaces it for NoZoom or NoRotate annotations,
 * and sends /Rect through it; AppearanceMatrix puts a fit in front of that map, so a form's points
 * go to the page and then to device pixels. Entries that are absent or of the wrong type count as
 * not given.
 */
#include "host/comments/annots/annot_placement.h"

#include <cmath>
#include <limits>

#include "host/render/form_pictures.h"

namespace verdant {

namespace {

constexpr double kPixelsPerPointAtActualSize = 96.0 / 72.0;

// Rebuilds the view's map from three probes: the page origin and one point along each axis. If
// (0,0) lands on (10,800), (1,0) on (12,800) and (0,1) on (10,798), the result is QTransform(2, 0,
// 0, -2, 10, 800).
QTransform PageMap(const PageViewPort& view, int page) {
  const auto origin = view.PageToDevicePoint(page, 0, 0);
  const auto xAxis = view.PageToDevicePoint(page, 1, 0);
  const auto yAxis = view.PageToDevicePoint(page, 0, 1);
  return QTransform(xAxis[0] - origin[0], xAxis[1] - origin[1], yAxis[0] - origin[0],
                    yAxis[1] - origin[1], origin[0], origin[1]);
}

// Converting a double outside the int32 range is undefined. Half the range is the limit so that
// the difference of two clamped edges, as in right minus left, still fits.
std::int32_t Clamp(double value) {
  constexpr double kMost = std::numeric_limits<std::int32_t>::max() / 2;
  return static_cast<std::int32_t>(std::clamp(value, -kMost, kMost));
}

}  // namespace

std::uint32_t AnnotFlagsOf(QPDFObjectHandle annot) {
  if (!annot.isDictionary()) return 0;
  QPDFObjectHandle flags = annot.getKey("/F");
  return flags.isInteger() ? static_cast<std::uint32_t>(flags.getIntValue()) : 0;
}

// Edges 10.2 and 20.1 become 10 and 21, so no partly covered pixel is lost.
DeviceRect RoundOut(const QRectF& rect) {
  return DeviceRect{Clamp(std::floor(rect.left())), Clamp(std::floor(rect.top())),
                    Clamp(std::ceil(rect.right())), Clamp(std::ceil(rect.bottom()))};
}

std::optional<QRectF> AnnotPageRect(QPDFObjectHandle annot) {
  if (!annot.isDictionary()) return std::nullopt;
  QPDFObjectHandle rect = annot.getKey("/Rect");
  if (!rect.isRectangle()) return std::nullopt;
  const QPDFObjectHandle::Rectangle r = rect.getArrayAsRectangle();
  // /Rect may name either pair of opposite corners: [100 50 20 80] gives x from 20 to 100 and y
  // from 50 to 80.
  return QRectF(QPointF(std::min(r.llx, r.urx), std::min(r.lly, r.ury)),
                QPointF(std::max(r.llx, r.urx), std::max(r.lly, r.ury)));
}

AnnotPlacement PlaceAnnot(const PageViewPort& view, int page, QPDFObjectHandle annot) {
  AnnotPlacement placement;
  QTransform map = PageMap(view, page);
  const std::optional<QRectF> rect = AnnotPageRect(annot);
  const std::uint32_t flags = AnnotFlagsOf(annot);
  if (rect && (flags & (kAnnotFlagNoZoom | kAnnotFlagNoRotate)) != 0) {
    // Held at its upper left corner: the rest keeps its size, its upright, or both.
    const QPointF corner(rect->left(), rect->bottom());
    // Page y runs upward, so bottom(), the greater y, is the upper edge. The anchor must be taken
    // from the full map before that map is replaced below.
    const QPointF anchor = map.map(corner);
    const double scale = view.pixelsPerPoint();
    const double size = (flags & kAnnotFlagNoZoom) != 0 ? kPixelsPerPointAtActualSize : scale;
    // Either way this is a map of unit scale: upright with y flipped, or the view's own turn with
    // its zoom divided out. The size then goes on top: under NoZoom an 18-point width covers 18 *
    // 96 / 72 = 24 pixels at any zoom.
    QTransform linear = (flags & kAnnotFlagNoRotate) != 0
                            ? QTransform(1, 0, 0, -1, 0, 0)
                            : QTransform(map.m11() / scale, map.m12() / scale, map.m21() / scale,
                                         map.m22() / scale, 0, 0);
    linear *= QTransform::fromScale(size, size);
    // QTransform products apply from left to right: the corner moves to the origin, is scaled
    // there, and moves to the anchor, so it stays put.
    map = QTransform::fromTranslate(-corner.x(), -corner.y()) * linear *
          QTransform::fromTranslate(anchor.x(), anchor.y());
  }
  placement.pageToDevice = map;
  // Without /Rect the device rectangle stays empty and rounds to zeros.
  if (rect) placement.device = map.mapRect(*rect);
  placement.rounded = RoundOut(placement.device);
  return placement;
}

QTransform AppearanceMatrix(const AnnotPlacement& placement, QPDFObjectHandle annot,
                            QPDFObjectHandle form) {
  const std::optional<QRectF> rect = AnnotPageRect(annot);
  const std::optional<QRectF> bounds = FormBounds(form);
  // Also keeps the division below from meeting a zero width or height.
  if (!rect || !bounds || bounds->width() <= 0 || bounds->height() <= 0)
    return placement.pageToDevice;
  // The bounds of the appearance fill the rectangle (a scale and a move).
  const QTransform fit =
      QTransform::fromTranslate(-bounds->left(), -bounds->top()) *
      QTransform::fromScale(rect->width() / bounds->width(), rect->height() / bounds->height()) *
      QTransform::fromTranslate(rect->left(), rect->top());
  return fit * placement.pageToDevice;
}

// A stream under /N is used as it is. A dictionary there needs /AS to name one of its streams; a
// state without a stream gives nothing, and no other state is tried instead.
std::optional<QPDFObjectHandle> NormalAppearance(QPDFObjectHandle annot) {
  if (!annot.isDictionary()) return std::nullopt;
  QPDFObjectHandle appearances = annot.getKey("/AP");
  if (!appearances.isDictionary()) return std::nullopt;
  QPDFObjectHandle normal = appearances.getKey("/N");
  if (normal.isStream()) return normal;
  if (!normal.isDictionary()) return std::nullopt;
  QPDFObjectHandle state = annot.getKey("/AS");
  if (!state.isName()) return std::nullopt;
  QPDFObjectHandle chosen = normal.getKey(state.getName());
  if (chosen.isStream()) return chosen;
  return std::nullopt;
}

}  // namespace verdant
