// Distances, rotation and drag outlines of the implementation base.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/geometry/fixed_distances.h"
#include "core/geometry/fixed_matrix_ops.h"
#include "core/geometry/geometry_conversions.h"
#include "core/host/host_tables.h"
#include "model/impl/outline_painter.h"
#include "model/impl/pd_annot_impl.h"
#include "model/props/property_names.h"

namespace vidadi {

namespace {

/// The rectangle turned by `degrees` about its centre (integer halves of
/// the sums of opposite bounds).
FixedRect TurnAboutCentre(const FixedRect& rect, int degrees) {
  const Fixed cx = Fixed::FromRaw((rect.left.raw + rect.right.raw) / 2);
  const Fixed cy = Fixed::FromRaw((rect.top.raw + rect.bottom.raw) / 2);
  FixedMatrix matrix{Fixed::FromInt(1), Fixed{}, Fixed{}, Fixed::FromInt(1), Fixed{}, Fixed{}};
  // The centre goes to the origin, the turn happens there, and the last step moves it back;
  // otherwise the rectangle would swing about the origin. Turning 0..100 by 0..50 through 90
  // degrees gives 25..75 by -25..75.
  FixedMatrixTranslate(matrix, -cx, -cy);
  FixedMatrixRotate(&matrix, degrees);
  FixedMatrixTranslate(matrix, cx, cy);
  FixedRect out{};
  gHost.support->TransformFixedRect(&matrix, &rect, &out);
  return out;
}

}  // namespace

Fixed CPDAnnotImpl::DistanceToPoint(const FixedPoint& point) {
  FixedRect r{};
  GetInnerRect(&r);
  // Points on an edge count as inside. The test relies on left <= right and bottom <= top, which
  // GetRectAndRD ensures by normalising.
  if (point.x >= r.left && point.x <= r.right && point.y >= r.bottom && point.y <= r.top)
    return Fixed{};
  const FixedPoint tl{r.left, r.top}, tr{r.right, r.top}, bl{r.left, r.bottom},
      br{r.right, r.bottom};
  return std::min({FixedPointLineDistance(tl, tr, point), FixedPointLineDistance(tr, br, point),
                   FixedPointLineDistance(br, bl, point), FixedPointLineDistance(bl, tl, point)});
}

void CPDAnnotImpl::GetRotatedBounds(FixedRect& out, std::int16_t& rotation) {
  rotation = GetRotate();
  FixedRect inner{};
  GetInnerRect(&inner);
  // Undoes the stored rotation about the centre: a 50 by 100 rectangle with rotation 90 comes back
  // as 100 by 50.
  out = TurnAboutCentre(inner, -rotation);
}

void CPDAnnotImpl::Rotate(const FixedRect& rect, std::int16_t degrees) {
  CAgg props;
  ComputeRotation(rect, degrees, props);
  SetProperties(&props, kAllKeys);
}

void CPDAnnotImpl::ComputeRotation(const FixedRect& rect, std::int16_t degrees, CAgg& props) {
  // The angle replaces the stored one rather than adding to it, so `rect` must be the unturned
  // rectangle, as GetRotatedBounds gives it.
  props.EntryByAtom(property_names::gRotate.Get()) = CAgg(std::int32_t{degrees});
  props.EntryByAtom(property_names::gRect.Get()) = CAgg(TurnAboutCentre(rect, degrees));
}

void CPDAnnotImpl::DrawMoveOutline(CContentStreamWriter&, double, double, double) {}

void CPDAnnotImpl::DrawRotateOutline(CContentStreamWriter& writer, double degrees,
                                     const Fixed* quad) {
  DoublePoint p[4];
  DoublePoint centre{};
  if (quad != nullptr) {
    for (int i = 0; i < 4; ++i)
      p[i] = {DoubleFromFixed(quad[2 * i]), DoubleFromFixed(quad[2 * i + 1])};
    // The mean of the four corners, so their order does not matter here.
    centre = {((p[0].x + p[1].x) / 2 + (p[2].x + p[3].x) / 2) / 2,
              ((p[0].y + p[1].y) / 2 + (p[2].y + p[3].y) / 2) / 2};
  } else {
    DoubleRect r{};
    GetRectAndRD(r);
    // The corners go row by row, not round the outline: top left, top right, bottom left, bottom
    // right.
    p[0] = {r.left, r.top};
    p[1] = {r.right, r.top};
    p[2] = {r.left, r.bottom};
    p[3] = {r.right, r.bottom};
    centre = r.GetCenter();
  }
  if (degrees != 0) {
    const double r = degrees * std::numbers::pi / 180;
    const double c = std::cos(r), s = std::sin(r);
    const auto turn = [&](const DoublePoint& q) {
      // Turns about the origin, anticlockwise for positive degrees with y upwards: (1, 0) at 90
      // becomes (0, 1).
      return DoublePoint{c * q.x - s * q.y, s * q.x + c * q.y};
    };
    // Shifting each corner by the centre minus its turned image keeps the centre fixed. At 90
    // degrees a centre of (10, 0) turns to (0, 10); the corner (12, 0) turns to (0, 12) and ends
    // at (10, 2).
    const DoublePoint turned = turn(centre);
    for (DoublePoint& q : p) {
      const DoublePoint t = turn(q);
      q = {t.x + centre.x - turned.x, t.y + centre.y - turned.y};
    }
  }
  PaintOutline(writer, p);
}

}  // namespace vidadi
