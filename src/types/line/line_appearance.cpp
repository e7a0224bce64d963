// What a Line draws: its appearance form, the preview form, the hit
// distance, the popup anchor and the outline while it is dragged.
#include <algorithm>
#include <cmath>
#include <limits>

#include "appearance/borders/tool_style.h"
#include "appearance/endings/line_ending.h"
#include "appearance/writer/content_stream_writer.h"
#include "core/geometry/double_rect.h"
#include "core/geometry/fixed_distances.h"
#include "core/geometry/geometry_conversions.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "types/line/line_caption.h"
#include "types/line/line_geometry.h"
#include "types/line/pd_line.h"
#include "types/linebase/line_draw_request.h"
#include "types/linebase/line_drawing.h"

namespace vidadi {

namespace {

constexpr std::int32_t kButtCap = 0;
constexpr int kFormRotation = 0;
// The drawn box is grown this much on every side, for the endings' joins.
constexpr Fixed kBoxMargin = Fixed::FromInt(5);
constexpr double kPreviewOpacityShare = 0.25;

LineLeaders LeadersOf(CPDLine& line) {
  return {static_cast<float>(line.GetLeaderLength().ToDouble()),
          static_cast<float>(line.GetLeaderExtension().ToDouble()),
          static_cast<float>(line.GetLeaderOffset().ToDouble())};
}

// Worked out afresh from the stored points and leaders at each call. The form, the hit test and
// the popup anchor all use it, so they agree on where the line lies.
LineGeometry GeometryOf(CPDLine& line) {
  FixedPoint start{}, end{};
  line.GetPoints(start, end);
  DoublePoint a{}, b{};
  a.AssignFixedPoint(start);
  b.AssignFixedPoint(end);
  return ComputeLineGeometry(a, b, LeadersOf(line));
}

// The endings that keep their direction when a caption turns the arrows outwards.
bool IsReversedArrow(SXAtom ending) {
  return ending == pdf_names::gROpenArrow.Get() || ending == pdf_names::gRClosedArrow.Get();
}

}  // namespace

// Draws the line, its endings and its leaders into a new form and gives the grown box in `box`. It
// stores nothing in the annotation, which lets the preview share it with BuildAppearance.
ZilObj CPDLine::MakeLineForm(bool preview, FixedRect& box) {
  ColorValue stroke{}, fill{};
  GetStrokeColor(stroke);
  GetFillColor(fill);
  BorderStyleRec border{};
  GetBorderStyle(border);
  CContentStreamWriter writer;
  writer.SetDash(DashOf(border));
  writer.SetLineCap(kButtCap);
  writer.SetLineWidth(border.width);
  writer.SetFillColor(fill);
  writer.SetStrokeColor(stroke);
  Fixed opacity = GetOpacity();
  // A line of opacity 0.8 is previewed at 0.2.
  if (preview) opacity = Fixed::FromDouble(opacity.ToDouble() * kPreviewOpacityShare);
  writer.SetExtGState(opacity, opacity, kNullAtom);

  SXAtom begin{}, end{};
  GetLineEndings(begin, end);
  const LineGeometry g = GeometryOf(*this);
  DoublePoint p1 = g.movedStart, p2 = g.movedEnd;
  const double width = border.width.ToDouble();
  // A caption that does not fit turns the arrows outwards.
  bool flip = false;
  // A preview never reaches the caption call, so it draws the plain line and `flip` stays false.
  // Otherwise the plain line is the fallback for when the caption call returns false, and that
  // call may still have set `flip` for the endings below.
  if (preview || !DrawLineWithCaption(*this, writer, g, width, flip)) {
    PullBackLineEnds(IsDrawnLineEnding(begin), IsDrawnLineEnding(end), width, p1, p2);
    StrokeSegment(writer, p1, p2);
  }
  const FixedPoint f1 = FixedPointFromDoublePoint(p1), f2 = FixedPointFromDoublePoint(p2);
  // The ending's own point goes first and the opposite one second, so the next call passes them
  // the other way round.
  DrawLineEnding(writer, f1, f2, begin, flip && !IsReversedArrow(begin));
  DrawLineEnding(writer, f2, f1, end, flip && !IsReversedArrow(end));
  if (g.hasLeaders) {
    StrokeSegment(writer, g.startFar, g.startNear);
    StrokeSegment(writer, g.endFar, g.endNear);
  }
  // Read only after the endings and leaders are drawn, so that the box covers them. A drawing from
  // 10 to 110 across gets a box from 5 to 115.
  FixedRect drawn = writer.GetRawBBox();
  drawn.left = drawn.left - kBoxMargin;
  drawn.bottom = drawn.bottom - kBoxMargin;
  drawn.right = drawn.right + kBoxMargin;
  drawn.top = drawn.top + kBoxMargin;
  writer.SetBBox(drawn);
  // Compared with the final opacity, so the preview of a fully opaque line, at 0.25, gets a group
  // while its real appearance does not.
  if (opacity != Fixed::FromInt(1))
    writer.SetTransparencyGroup(GroupIsolation::kNonIsolated, GroupKnockout::kOff);
  box = drawn;
  const ZilObj form = writer.MakeFormXObject(gHost.zil->DocOfObject(GetObject()), kFormRotation);
  if (gHost.zil->ObjectType(form) != kZilStream)
    RaiseHostError(kErrGeneral, "the line's appearance could not be drawn");
  return form;
}

void CPDLine::BuildAppearance(bool force) {
  if (GetPageIndex(-1) < 0 || !(IsAppearanceDirty() || force)) return;
  FixedRect box{};
  // Made before anything is stored: if the form cannot be drawn, the error leaves here with the
  // rectangle and the old appearance unchanged.
  const ZilObj form = MakeLineForm(false, box);
  DoubleRect rect{};
  DoubleRectFromFixedRect(rect, box);
  // The base's rectangle only: the points already sit where they were drawn.
  CPDAnnotImpl::SetRect(rect, nullptr);
  StoreNormalAppearance(form);
}

// Ignores both arguments: the form takes its size from its own drawing, and that box is dropped,
// not written to the annotation.
ZilObj CPDLine::MakeAppearanceForm(const FixedRect&, bool) {
  FixedRect box{};
  return MakeLineForm(true, box);
}

Fixed CPDLine::DistanceToPoint(const FixedPoint& point) {
  BorderStyleRec border{};
  GetBorderStyle(border);
  const LineGeometry g = GeometryOf(*this);
  DoublePoint q{};
  q.AssignFixedPoint(point);
  // A point on the caption is a hit at distance 0, even where the line itself is further away.
  if (CaptionContainsPoint(*this, g, border.width.ToDouble(), q)) return Fixed{};
  const auto distance = [&](const DoublePoint& a, const DoublePoint& b) {
    return FixedPointLineDistance(FixedPointFromDoublePoint(a), FixedPointFromDoublePoint(b),
                                  point);
  };
  Fixed nearest = distance(g.movedStart, g.movedEnd);
  if (g.hasLeaders)
    nearest = std::min({nearest, distance(g.startFar, g.startNear), distance(g.endFar, g.endNear)});
  // Measured from the edge of the stroke, not its middle: with a width of 4, a point 5 away is at
  // 3, and one 1 away is at 0, not -1.
  return std::max(nearest - Fixed::FromRaw(border.width.raw / 2), Fixed{});
}

void CPDLine::GetPopupAnchor(FixedPoint& out, bool contained) {
  const LineGeometry g = GeometryOf(*this);
  // The middle of the line as drawn, after the leaders have moved it, not of the stored points.
  // Ends at (0, 0) and (100, 40) give (50, 20).
  out = FixedPointFromDoublePoint(
      {(g.movedStart.x + g.movedEnd.x) / 2, (g.movedStart.y + g.movedEnd.y) / 2});
  if (!contained) MovePointToPageEdge(out);
}

void CPDLine::DrawMoveOutline(CContentStreamWriter& writer, double dx, double dy, double) {
  FixedPoint start{}, end{};
  GetPoints(start, end);
  LineDrawRequest request;
  request.intent = GetIntent();
  GetLineEndings(request.startEnding, request.endEnding);
  const LineLeaders leaders = LeadersOf(*this);
  request.leaderLength = leaders.length;
  request.leaderExtension = leaders.extension;
  request.leaderOffset = leaders.offset;
  DoublePoint a{}, b{};
  a.AssignFixedPoint(start);
  b.AssignFixedPoint(end);
  // Only these local copies move. The stored points stay as they are, and the outline's leaders
  // are worked out from the shifted ends.
  a.Offset(dx, dy);
  b.Offset(dx, dy);
  DrawLineOutline(writer, request, a, b, nullptr);
}

}  // namespace vidadi
