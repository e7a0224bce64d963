// Where a stamp's picture lies: fitting its form into the rectangle,
// turning it, its outline on the page, hits and the drag outline.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "appearance/writer/content_stream_writer.h"
#include "appearance/writer/grouped_appearance.h"
#include "core/agg/agg.h"
#include "core/geometry/fixed_distances.h"
#include "core/geometry/fixed_matrix_ops.h"
#include "core/geometry/geometry_conversions.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/objects/zil_entries.h"
#include "core/warnings/warning_channel.h"
#include "types/stamp/pd_stamp.h"

namespace vidadi {

namespace {

constexpr Fixed kOutlineWidth = Fixed::FromRaw(0x8000);

bool IsStream(ZilObj object) { return gHost.zil->ObjectType(object) == kZilStream; }

Fixed Width(const FixedRect& r) { return Fixed::FromRaw(std::abs((r.right - r.left).raw)); }
Fixed Height(const FixedRect& r) { return Fixed::FromRaw(std::abs((r.top - r.bottom).raw)); }
// The sum is taken in 64 bits because two large coordinates can exceed 32 bits, while their half
// fits again; an odd sum rounds towards zero, so raw 3 and 4 give 3.
Fixed Mid(Fixed a, Fixed b) {
  return Fixed::FromRaw(static_cast<std::int32_t>((std::int64_t{a.raw} + b.raw) / 2));
}

/// The form's box as its matrix places it.
FixedRect PlacedBox(ZilObj form) {
  FixedRect box{};
  FixedMatrix matrix{};
  ReadRectEntry(form, pdf_names::gBBox.Get(), box);
  ReadMatrixEntry(form, pdf_names::gMatrix.Get(), matrix);
  FixedRect placed{};
  gHost.support->TransformFixedRect(&matrix, &box, &placed);
  // The edges are sorted so that left <= right and bottom <= top, whatever order a turning or
  // mirroring matrix leaves them in.
  FixedRect sorted{};
  sorted.left = std::min(placed.left, placed.right);
  sorted.right = std::max(placed.left, placed.right);
  sorted.bottom = std::min(placed.bottom, placed.top);
  sorted.top = std::max(placed.bottom, placed.top);
  return sorted;
}

double Distance(const FixedPoint& a, const FixedPoint& b) {
  // The differences are narrowed to float, so the length has single precision only, about seven
  // significant digits.
  return std::hypot(static_cast<float>(DoubleFromFixed(a.x) - DoubleFromFixed(b.x)),
                    static_cast<float>(DoubleFromFixed(a.y) - DoubleFromFixed(b.y)));
}

}  // namespace

// The shown form wins unless a dirty appearance waits for a reimport. A form found by name is kept
// in cachedForm_, where a later BuildAppearance finds it without a second lookup.
ZilObj CPDStamp::FormToFit() {
  const ZilObj shown = ShownForm();
  if (IsStream(shown) && !(IsAppearanceDirty() && reimport_)) return shown;
  if (!IsStream(cachedForm_)) {
    const ZilObj kept = FindStampAppearance(GetName(), GetRotate());
    if (IsStream(kept)) cachedForm_ = kept;
  }
  return IsStream(cachedForm_) ? cachedForm_ : gHost.zil->NewNull();
}

bool CPDStamp::SetRect(const DoubleRect& inner, const DoubleRect* outer) {
  const ZilObj form = FormToFit();
  if (!IsStream(form)) return false;
  FixedRect box{};
  if (WarnOfHostError("measure the stamp's picture", "", [&] { box = PlacedBox(form); }) != 0)
    return false;
  const Fixed boxWidth = Width(box), boxHeight = Height(box);
  // A form without area has no proportions to keep.
  if (boxWidth.raw == 0 || boxHeight.raw == 0) return false;

  DoubleRect wanted = inner;
  wanted.Normalize();
  FixedRect target = FixedRectFromDoubleRect(wanted);
  // Flatness is tested after the conversion to Fixed and for each axis by itself. A 200 by 100
  // form at the point (50, 50) gets -50..150 by 0..100 and the scale 1; if only the width is flat,
  // the given height still limits the scale.
  if (target.left == target.right) {
    target.left = target.left - Fixed::FromRaw(boxWidth.raw / 2);
    target.right = target.right + Fixed::FromRaw(boxWidth.raw / 2);
  }
  if (target.top == target.bottom) {
    target.bottom = target.bottom - Fixed::FromRaw(boxHeight.raw / 2);
    target.top = target.top + Fixed::FromRaw(boxHeight.raw / 2);
  }
  const Fixed scale = std::min(gHost.support->FixedDivide(Width(target), boxWidth),
                               gHost.support->FixedDivide(Height(target), boxHeight));
  FixedMatrix fit = kIdentityFixedMatrix;
  // The box's centre goes to the origin before the scaling, so that scaling leaves it there and
  // the last step can put it on the target's centre.
  FixedMatrixTranslate(fit, -Mid(box.left, box.right), -Mid(box.bottom, box.top));
  FixedMatrixScale(fit, scale, scale);
  FixedMatrixTranslate(fit, Mid(target.left, target.right), Mid(target.bottom, target.top));
  FixedRect placed{};
  gHost.support->TransformFixedRect(&fit, &box, &placed);
  DoubleRect result{};
  DoubleRectFromFixedRect(result, placed);
  result.Normalize();
  // The base call must not leave a clean appearance dirty: the form itself is unchanged, and
  // BuildAppearance calls this after clearing the state. One that was dirty before stays dirty.
  const bool dirty = IsAppearanceDirty();
  const bool changed = CPDAnnotImpl::SetRect(result, outer);
  if (!dirty) ClearAppearanceDirty();
  return changed;
}

namespace {

/// Turns the form's matrix from one angle to another about its box.
void TurnForm(ZilObj form, int from, int to) {
  // `before` and `after` give the picture's extent at each angle. Going from 0 to 90, a 200 by 100
  // box at the origin is moved by (-100, -50), turned about its centre and moved by (50, 100), so
  // it again starts at the origin, now 100 by 200.
  FixedRect box{}, before{}, after{};
  ReadRectEntry(form, pdf_names::gBBox.Get(), box);
  FixedRectRotate(before, box, from);
  FixedRectRotate(after, box, to);
  FixedMatrix m{};
  ReadMatrixEntry(form, pdf_names::gMatrix.Get(), m);
  FixedMatrixTranslate(m, -Fixed::FromRaw(Width(before).raw / 2),
                       -Fixed::FromRaw(Height(before).raw / 2));
  // The old angle is undone before the new one is applied, so from 90 to 180 the net turn is 90.
  FixedMatrixRotate(&m, -from);
  FixedMatrixRotate(&m, to);
  FixedMatrixTranslate(m, Fixed::FromRaw(Width(after).raw / 2),
                       Fixed::FromRaw(Height(after).raw / 2));
  WriteMatrixEntry(gHost.zil->DocOfObject(form), form, pdf_names::gMatrix.Get(), m);
}

}  // namespace

void CPDStamp::SetRotate(std::int16_t rotation) {
  // Turning the picture keeps a stamp's artwork: the stamp catalogue, which
  // could supply the stamp drawn at the new angle, is not consulted.
  WarnOfHostError("turn the stamp's picture", "", [&] {
    if (reimport_ && IsStream(cachedForm_)) {
      // This return, like the others in the lambda, leaves only the lambda; "Rotate" is still
      // written at the end.
      if (cachedRotation_ == rotation) return;
      // A stamp taken by its name is drawn for the new angle by the
      // document's library, once per angle, however many stamps show it.
      const ZilObj kept =
          cachedByName_ ? FindStampAppearance(GetName(), rotation) : gHost.zil->NewNull();
      if (IsStream(kept)) {
        cachedForm_ = kept;
        cachedRotation_ = rotation;
        SetAppearanceDirty();
        return;
      }
      // A picture handed in is turned on a copy, from the angle it came for.
      const ZilObj copy = gHost.zil->CopyObject(cachedForm_, GetZilDoc(), false);
      TurnForm(copy, cachedRotation_, rotation);
      cachedForm_ = copy;
      cachedRotation_ = rotation;
      SetAppearanceDirty();
      return;
    }
    // The old angle must be read before the base call below overwrites it, or the two angles would
    // be equal and the picture would never turn.
    const std::int16_t current = GetRotate();
    const ZilObj form = ShownPicture();
    if (rotation == current || !IsStream(form)) return;
    // Unlike the cached form, the shown picture is turned in place.
    TurnForm(form, current, rotation);
    SetAppearanceDirty();
  });
  CPDAnnotImpl::SetRotate(rotation);
}

void CPDStamp::GetStampQuad(FixedQuad& out) {
  FixedRect inner{};
  GetInnerRect(&inner);
  // The inner rectangle's corners are the answer when there is no picture or it has no width, so
  // callers get a filled quad either way.
  out = {{inner.left, inner.top},
         {inner.right, inner.top},
         {inner.left, inner.bottom},
         {inner.right, inner.bottom}};
  const ZilObj form = ShownPicture();
  if (!IsStream(form)) return;
  FixedRect box{};
  FixedMatrix matrix{};
  ReadRectEntry(form, pdf_names::gBBox.Get(), box);
  ReadMatrixEntry(form, pdf_names::gMatrix.Get(), matrix);
  const FixedRect placed = PlacedBox(form);
  // A form without width cannot be scaled to the rectangle.
  if (Width(placed).raw == 0) return;
  // The width alone sets the scale; the height follows, since SetRect gives the rectangle the
  // picture's proportions.
  const Fixed scale = gHost.support->FixedDivide(Width(inner), Width(placed));
  // Starting from the form's own matrix takes the raw box corners straight to the page, so a
  // turned picture yields a turned quad and not its upright bounding box.
  FixedMatrix t = matrix;
  FixedMatrixTranslate(t, -Mid(placed.left, placed.right), -Mid(placed.bottom, placed.top));
  FixedMatrixScale(t, scale, scale);
  FixedMatrixTranslate(t, Mid(inner.left, inner.right), Mid(inner.bottom, inner.top));
  const FixedQuad corners{
      {box.left, box.top}, {box.right, box.top}, {box.left, box.bottom}, {box.right, box.bottom}};
  FixedQuadTransform(out, t, corners);
}

Fixed CPDStamp::DistanceToPoint(const FixedPoint& point) {
  FixedQuad q{};
  GetStampQuad(q);
  if (FixedQuadContainsPoint(q, point)) return Fixed{};
  // The corners are not stored in walking order: p1 and p2 lie on a diagonal, so the sides are
  // left p0-p2, bottom p2-p3, right p3-p1 and top p1-p0.
  return std::min(
      {FixedPointLineDistance(q.p0, q.p2, point), FixedPointLineDistance(q.p2, q.p3, point),
       FixedPointLineDistance(q.p3, q.p1, point), FixedPointLineDistance(q.p1, q.p0, point)});
}

void CPDStamp::GetRotatedBounds(FixedRect& out, std::int16_t& rotation) {
  FixedQuad q{};
  GetStampQuad(q);
  FixedRect inner{};
  GetInnerRect(&inner);
  const Fixed cx = Mid(inner.left, inner.right), cy = Mid(inner.bottom, inner.top);
  // Side lengths of the quad give the size before turning. A 200 by 100 picture turned by 90 in
  // the rectangle 0..100 by 0..200 yields -50..150 by 50..150.
  const Fixed halfWidth = FixedFromDouble(Distance(q.p0, q.p1) / 2);
  const Fixed halfHeight = FixedFromDouble(Distance(q.p0, q.p2) / 2);
  out = {cx - halfWidth, cy + halfHeight, cx + halfWidth, cy - halfHeight};
  rotation = GetRotate();
}

void CPDStamp::DrawMoveOutline(CContentStreamWriter& writer, double dx, double dy, double) {
  FixedRect bounds{};
  std::int16_t angle = 0;
  GetRotatedBounds(bounds, angle);
  writer.SetLineWidth(kOutlineWidth);
  writer.SetStrokeRGB(Fixed{}, Fixed{}, Fixed::FromInt(1));
  DoubleRect r{};
  DoubleRectFromFixedRect(r, bounds);
  r.Normalize();
  // The drag offset comes before the centre is taken, so the outline turns about the dragged
  // centre.
  r.Offset(dx, dy);
  if (angle == 0) {
    writer.Rect(r.left, r.bottom, r.GetWidth(), r.GetHeight());
    writer.Stroke();
    return;
  }
  const DoublePoint centre = r.GetCenter();
  const double theta = angle * std::numbers::pi / 180;
  const double c = std::cos(theta), s = std::sin(theta);
  // The first corner is repeated at the end to close the path.
  const DoublePoint corners[] = {{r.left, r.bottom},
                                 {r.right, r.bottom},
                                 {r.right, r.top},
                                 {r.left, r.top},
                                 {r.left, r.bottom}};
  for (std::size_t i = 0; i < std::size(corners); ++i) {
    const double x = corners[i].x - centre.x, y = corners[i].y - centre.y;
    // A counter-clockwise turn about the centre: with the centre (50, 100) and the angle 90, the
    // corner (-50, 50) goes to (100, 0).
    const double px = centre.x + c * x - s * y, py = centre.y + s * x + c * y;
    if (i == 0)
      writer.MoveTo(px, py);
    else
      writer.LineTo(px, py);
  }
  writer.Stroke();
}

}  // namespace vidadi
