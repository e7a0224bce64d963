/*
 * Turns an edit's rectangle, margins and rotation into an upright text frame, then carries frame
 * points on to the page and to device pixels. TextFrameOf builds the toPage transform that the
 * other two functions read, so it has to run first. Frame y runs down and page y runs up, so
 * toPage holds a flip as well as a turn.
 */
#include "host/comments/textedit/edit_placement.h"

#include <QPointF>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "host/records/page_view_port.h"

namespace verdant::text_edit {

namespace {

constexpr int kFullTurn = 360;

}  // namespace

TextFrame TextFrameOf(const VerdAnnotEditParams& params) {
  const FixedRect& r = params.rect;
  const FixedRect& m = params.margins;
  const double left = std::min(r.left.ToDouble(), r.right.ToDouble()) + m.left.ToDouble();
  const double right = std::max(r.left.ToDouble(), r.right.ToDouble()) - m.right.ToDouble();
  const double top = std::max(r.top.ToDouble(), r.bottom.ToDouble()) - m.top.ToDouble();
  const double bottom = std::min(r.top.ToDouble(), r.bottom.ToDouble()) + m.bottom.ToDouble();

  // Lines run along the area turned back upright, then the page turns them.
  const int turn = ((params.rotation % kFullTurn) + kFullTurn) % kFullTurn;
  // Rounding makes the cosine and sine of quarter turns exactly 0, 1 or -1; cos 90° would
  // otherwise come out near 6e-17. A rotation of -90 has become 270 by now.
  const double angle = turn * std::numbers::pi / 180;
  const double c = std::round(std::cos(angle));
  const double s = std::round(std::sin(angle));
  double uLeft = 0, uTop = 0, uRight = 0, uBottom = 0;
  bool first = true;
  // With rotation 90 and no margins, an area 200 wide and 100 high at the page's origin gives x
  // from 0 to 100 and y from -200 to 0: a frame 100 wide and 200 high.
  for (const QPointF corner :
       {QPointF(left, bottom), QPointF(left, top), QPointF(right, bottom), QPointF(right, top)}) {
    const double x = c * corner.x() + s * corner.y();  // turned back by the rotation
    const double y = -s * corner.x() + c * corner.y();
    uLeft = first ? x : std::min(uLeft, x);
    uRight = first ? x : std::max(uRight, x);
    uBottom = first ? y : std::min(uBottom, y);
    uTop = first ? y : std::max(uTop, y);
    first = false;
  }
  TextFrame frame;
  frame.width = uRight - uLeft;
  frame.height = uTop - uBottom;
  // page = turn(uLeft + x, uTop - y)
  frame.toPage = QTransform(c, s, s, -c, c * uLeft - s * uTop, s * uLeft + c * uTop);
  return frame;
}

QTransform FrameToDevice(const TextFrame& frame, const PageViewPort& view, int page) {
  const auto device = [&](double x, double y) {
    const QPointF p = frame.toPage.map(QPointF(x, y));
    const auto d = view.PageToDevicePoint(page, p.x(), p.y());
    return QPointF(d[0], d[1]);
  };
  // Three mapped points fix the whole transform as long as the view maps the page affinely. Origin
  // (100, 50) and x step (2, 0) mean a zoom of 2.
  const QPointF origin = device(0, 0);
  const QPointF alongX = device(1, 0) - origin;
  const QPointF alongY = device(0, 1) - origin;
  return QTransform(alongX.x(), alongX.y(), alongY.x(), alongY.y(), origin.x(), origin.y());
}

FixedRect PageRectOf(const TextFrame& frame, const QRectF& inFrame) {
  // QRectF calls the smaller y its top, while the larger y is the upper edge on the page, so top
  // and bottom change places.
  const QRectF page = frame.toPage.mapRect(inFrame);
  return FixedRect{Fixed::FromDouble(page.left()), Fixed::FromDouble(page.bottom()),
                   Fixed::FromDouble(page.right()), Fixed::FromDouble(page.top())};
}

}  // namespace verdant::text_edit
