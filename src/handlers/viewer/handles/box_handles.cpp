#include "handlers/viewer/handles/box_handles.h"

#include <array>
#include <cmath>
#include <numbers>

#include "core/geometry/geometry_conversions.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"
#include "handlers/viewer/handles/hit_parts.h"
#include "model/pd_annot.h"

namespace vidadi {

namespace {

// How far the rotation handle stands above the top edge, in page units.
constexpr double kRotationReach = 5;

struct BoxCorners {
  DoublePoint bottomLeft;
  DoublePoint topLeft;
  DoublePoint topRight;
  DoublePoint bottomRight;
};

DoublePoint Midpoint(const DoublePoint& a, const DoublePoint& b) {
  return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

DoublePoint TurnAbout(const DoublePoint& p, const DoublePoint& centre, double radians) {
  const double dx = p.x - centre.x;
  const double dy = p.y - centre.y;
  return {centre.x + dx * std::cos(radians) - dy * std::sin(radians),
          centre.y + dx * std::sin(radians) + dy * std::cos(radians)};
}

/// The corners of the annotation's box: its rotated inner rectangle turned
/// by its angle, or "Rect" itself when it is not turned.
BoxCorners CornersOf(CPDAnnot& annot, std::int16_t& degrees) {
  FixedRect inner{};
  annot.GetRotatedBounds(inner, degrees);
  FixedRect outer{};
  gHost.pdModel->GetAnnotRect(annot.GetAnnotHandle(), &outer);
  DoubleRect box;
  DoubleRectFromFixedRect(box, degrees != 0 ? inner : outer);
  box.Normalize();
  BoxCorners corners{
      {box.left, box.bottom}, {box.left, box.top}, {box.right, box.top}, {box.right, box.bottom}};
  if (degrees == 0) return corners;
  const DoublePoint centre = box.GetCenter();
  const double radians = degrees * std::numbers::pi / 180;
  for (DoublePoint* p :
       {&corners.bottomLeft, &corners.topLeft, &corners.topRight, &corners.bottomRight})
    *p = TurnAbout(*p, centre, radians);
  return corners;
}

std::int32_t PageRotationOf(CPDAnnot& annot) {
  // A page whose rotation cannot be read counts as upright.
  return Guarded(std::int32_t{0}, WarnOnError("read the rotation of a comment's page", ""), [&] {
    const ScopedPDPage page = annot.AcquirePage();
    return page ? gHost.pdModel->PageRotation(page.get()) : std::int32_t{0};
  });
}

}  // namespace

VerdCursor CursorForHitPart(std::int32_t part) {
  const std::int32_t id = CursorIdForHitPart(part);
  return id == 0 ? nullptr : gHost.verdView->GetCursor(id);
}

void BuildBoxHandles(CPDAnnot& annot, BoxHandleKinds kinds, HandlePage& page,
                     std::vector<AnnotHandle>& handles) {
  std::int16_t degrees = 0;
  const BoxCorners c = CornersOf(annot, degrees);
  const std::int32_t pageRotation = PageRotationOf(annot);
  const auto add = [&](std::int32_t basePart, const DoublePoint& at) {
    handles.push_back({.cursor = CursorForHitPart(RotateHitPart(basePart, pageRotation - degrees)),
                       .part = RotateHitPart(basePart, degrees),
                       .hostHandle = 0,
                       .point = at,
                       .snaps = false});
  };
  if (kinds.corners) {
    add(kHitBottomLeft, c.bottomLeft);
    add(kHitTopLeft, c.topLeft);
    add(kHitBottomRight, c.bottomRight);
    add(kHitTopRight, c.topRight);
  }
  if (kinds.edges) {
    add(kHitBottomEdge, Midpoint(c.bottomLeft, c.bottomRight));
    add(kHitLeftEdge, Midpoint(c.bottomLeft, c.topLeft));
    add(kHitRightEdge, Midpoint(c.bottomRight, c.topRight));
    add(kHitTopEdge, Midpoint(c.topLeft, c.topRight));
  }
  std::vector<DoublePoint> outline{c.bottomLeft, c.topLeft};
  if (kinds.rotation) {
    const DoublePoint top = Midpoint(c.topLeft, c.topRight);
    const double radians = degrees * std::numbers::pi / 180;
    const DoublePoint reach{top.x - kRotationReach * std::sin(radians),
                            top.y + kRotationReach * std::cos(radians)};
    handles.push_back({.cursor = CursorForHitPart(kHitRotation),
                       .part = kHitRotation,
                       .hostHandle = 0,
                       .point = reach,
                       .snaps = false});
    outline.insert(outline.end(), {top, reach, top});
  }
  outline.insert(outline.end(), {c.topRight, c.bottomRight, c.bottomLeft});
  RegisterHandlesWithHost(page, handles, outline);
}

}  // namespace vidadi
