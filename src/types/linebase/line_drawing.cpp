/*
 * Draws a line given by two page-space points and a LineDrawRequest into a content stream writer.
 * DrawLineShape does the work for the other line functions: it shifts the line by its leader
 * values, shortens it for its endings, then strokes the line, endings, leaders and optional frame.
 * The functions around it choose the style or clamp the end to the page box. The marker square is
 * drawn separately and leaves the writer's matrix turned, so it belongs after the line.
 */
#include "types/linebase/line_drawing.h"

#include <algorithm>
#include <cmath>

#include "appearance/borders/tool_style.h"
#include "appearance/endings/line_ending.h"
#include "appearance/writer/content_stream_writer.h"
#include "core/geometry/double_rect.h"
#include "core/geometry/fixed_matrix_ops.h"
#include "core/geometry/geometry_conversions.h"
#include "core/host/cached_atom.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "model/impl/pd_annot_impl.h"

namespace vidadi {

namespace {

CachedAtom& gSolid = pdf_names::gS;

constexpr std::int32_t kButtCap = 0;
constexpr Fixed kMarkerLineWidth = Fixed::FromRaw(0x4000);  // 0.25
constexpr double kMarkerHalfSize = 3.0;
constexpr double kSmallestMarkerHalfSize = 0.25;
constexpr int kFullTurnDegrees = 360;

double Distance(const DoublePoint& a, const DoublePoint& b) {
  return std::hypot(b.x - a.x, b.y - a.y);
}

}  // namespace

void PullBackLineEnds(bool startPulls, bool endPulls, double width, DoublePoint& p1,
                      DoublePoint& p2) {
  if (!startPulls && !endPulls) return;
  const double d = Distance(p1, p2);
  // Coincident points have no direction, and going on would divide by zero.
  if (d <= 0) return;
  const auto pull = [&](double& a, double& b) {
    const double delta = b - a;
    // Both axes use the length measured before either point moves. With width 2 from (0, 0) to
    // (30, 40) the length is 50 and the shares are 1.2 and 1.6, so pulling only the start puts it
    // at (1.2, 1.6).
    const double share = width * delta / d;
    if (delta < share) return;
    if (startPulls) a += share;
    if (endPulls) b -= share;
  };
  pull(p1.x, p2.x);
  pull(p1.y, p2.y);
}

void StrokeSegment(CContentStreamWriter& writer, const DoublePoint& from, const DoublePoint& to) {
  writer.MoveTo(from.x, from.y);
  writer.LineTo(to.x, to.y);
  writer.Stroke();
}

namespace {

/// The pull-back for the request's endings.
void PullBackForEndings(const LineDrawRequest& request, double width, DoublePoint& p1,
                        DoublePoint& p2) {
  PullBackLineEnds(
      request.startEnding != kNullAtom && CPDAnnotImpl::IsDrawnLineEnding(request.startEnding),
      request.endEnding != kNullAtom && CPDAnnotImpl::IsDrawnLineEnding(request.endEnding), width,
      p1, p2);
}

}  // namespace

bool ComputeLeaderLines(const DoublePoint& start, DoublePoint& movedStart, DoublePoint& firstFar,
                        DoublePoint& firstNear, const DoublePoint& end, DoublePoint& movedEnd,
                        DoublePoint& secondFar, DoublePoint& secondNear,
                        const LineDrawRequest& request) {
  const double ll = request.leaderLength, lle = request.leaderExtension;
  const double llo = request.leaderOffset;
  if (ll == 0 && lle == 0 && llo == 0) return false;
  const double len = Distance(start, end);
  if (len == 0) return false;  // no direction to stand leaders across
  // Puts extension and offset on the side of the leader length: with length -20, offset 3 and
  // extension 5 the shift is -23 and the far ends lie at -28 along the normal.
  const double g = ll > 0 ? 1.0 : -1.0;
  // Unit normal, a quarter turn counterclockwise from the direction start to end. For (0, 0) to
  // (10, 0) it is (0, 1); with length 20, extension 5 and offset 3 the line moves to y = 23 and
  // each leader runs from y = 28 to y = 3.
  const DoublePoint n{(start.y - end.y) / len, -(start.x - end.x) / len};
  const double shift = ll + g * llo;
  movedStart = {start.x + shift * n.x, start.y + shift * n.y};
  movedEnd = {end.x + shift * n.x, end.y + shift * n.y};
  firstFar = {movedStart.x + g * lle * n.x, movedStart.y + g * lle * n.y};
  firstNear = {movedStart.x - ll * n.x, movedStart.y - ll * n.y};
  secondFar = {movedEnd.x + g * lle * n.x, movedEnd.y + g * lle * n.y};
  secondNear = {movedEnd.x - ll * n.x, movedEnd.y - ll * n.y};
  return true;
}

void DrawLineShape(const BorderStyleRec& border, CContentStreamWriter& writer,
                   const LineDrawRequest& request, const ColorValue& fill, const ColorValue& stroke,
                   DoublePoint start, DoublePoint end, const FixedQuad* quad) {
  writer.Reset();
  writer.SetDash(DashOf(border));
  writer.SetLineCap(kButtCap);
  writer.SetLineWidth(border.width);
  writer.SetFillColor(request.lineColor != nullptr ? *request.lineColor : fill);
  writer.SetStrokeColor(request.lineColor != nullptr ? *request.lineColor : stroke);

  DoublePoint firstFar{}, firstNear{}, secondFar{}, secondNear{};
  DoublePoint movedStart = start, movedEnd = end;
  if (ComputeLeaderLines(start, movedStart, firstFar, firstNear, end, movedEnd, secondFar,
                         secondNear, request)) {
    start = movedStart;
    end = movedEnd;
  }
  // Comes after the leader shift, whose far and near ends were computed from the full-length line;
  // shortening first would move the leaders inwards too.
  PullBackForEndings(request, border.width.ToDouble(), start, end);
  StrokeSegment(writer, start, end);

  const FixedPoint p1 = FixedPointFromDoublePoint(start), p2 = FixedPointFromDoublePoint(end);
  if (request.startEnding != kNullAtom) DrawLineEnding(writer, p1, p2, request.startEnding, false);
  if (request.endEnding != kNullAtom) DrawLineEnding(writer, p2, p1, request.endEnding, false);
  // An offset alone moves the line but draws no leaders, since each would have no length.
  if (request.leaderLength != 0 || request.leaderExtension != 0) {
    StrokeSegment(writer, firstFar, firstNear);
    StrokeSegment(writer, secondFar, secondNear);
  }
  if (quad != nullptr) {
    // Corners in FixedRectToQuad order: top-left, top-right, bottom-left, bottom-right.
    writer.MoveTo(quad->p0);
    // p3 comes before p2 because the corners are stored row by row; following the index order
    // would cross the frame through its middle.
    writer.LineTo(quad->p1);
    writer.LineTo(quad->p3);
    writer.LineTo(quad->p2);
    writer.LineTo(quad->p0);
    writer.Stroke();
  }
}

void GetLineToolDefaults(SXAtom& startEnding, SXAtom& endEnding, SXAtom intent,
                         BorderStyleRec& border, ColorValue& fill, ColorValue& stroke) {
  const ToolStyle style = ReadToolStyle(pdf_names::gLine.Get(), intent);
  // Only endings still at kNullAtom are filled in, so both are read as well as written; border and
  // colours are overwritten whatever they held.
  if (startEnding == kNullAtom) startEnding = style.beginEnding;
  if (endEnding == kNullAtom) endEnding = style.endEnding;
  border = style.border;
  fill = style.fill;
  stroke = style.stroke;
}

void DrawLineWithDefaults(CContentStreamWriter& writer, const LineDrawRequest& request,
                          const DoublePoint& start, const DoublePoint& end) {
  LineDrawRequest filled = request;
  BorderStyleRec border{};
  ColorValue fill{}, stroke{};
  GetLineToolDefaults(filled.startEnding, filled.endEnding, request.intent, border, fill, stroke);
  DrawLineShape(border, writer, filled, fill, stroke, start, end, nullptr);
}

bool ClampPointToPageBox(PDPage page, const DoublePoint& start, DoublePoint& end) {
  FixedRect fixedBox{};
  gHost.pdModel->GetPageBox(page, &fixedBox);
  DoubleRect box{};
  DoubleRectFromFixedRect(box, fixedBox);
  // std::clamp needs a lower bound that is not above the upper one, so the box is put in order
  // first.
  box.Normalize();
  if (!box.ContainsPoint(start)) RaiseHostError(kErrBadIndex, "the line starts outside its page");
  if (box.ContainsPoint(end)) return true;
  // Each coordinate is limited by itself, so the line's angle can change: in a box from (0, 0) to
  // (612, 792) an end at (700, 100) becomes (612, 100).
  end.x = std::clamp(end.x, box.left, box.right);
  end.y = std::clamp(end.y, box.bottom, box.top);
  return false;
}

void DrawLineWithDefaultsOnPage(CContentStreamWriter& writer, const LineDrawRequest& request,
                                PDPage page, const DoublePoint& start, const DoublePoint& end) {
  DoublePoint clamped = end;
  // The result is ignored because the end is usable either way.
  ClampPointToPageBox(page, start, clamped);
  DrawLineWithDefaults(writer, request, start, clamped);
}

void DrawLineOutline(CContentStreamWriter& writer, const LineDrawRequest& request,
                     const DoublePoint& start, const DoublePoint& end, const FixedQuad* quad) {
  const ToolStyle outline = OutlineToolStyle();
  // One colour serves as both fill and stroke, and null endings stay null because no Line tool
  // defaults are read here.
  DrawLineShape(outline.border, writer, request, outline.stroke, outline.stroke, start, end, quad);
}

void DrawMarkerSquare(const LineDrawRequest& request, CContentStreamWriter& writer, PDPage page,
                      Fixed zoom) {
  if (request.marker == nullptr) return;
  const Fixed previousWidth = writer.GetLineWidth();
  writer.SetLineWidth(kMarkerLineWidth);
  const double scale = zoom.raw > 0 ? zoom.ToDouble() : 1.0;
  // Dividing by the zoom keeps the size on screen steady: the half size is 3 at zoom 1 and 1.5 at
  // zoom 2. Above zoom 12 the lower limit of 0.25 takes over.
  const double a = std::max(kMarkerHalfSize / scale, kSmallestMarkerHalfSize);
  const int rotation = gHost.pdModel->PageRotation(page);
  const double x = request.marker->x.ToDouble(), y = request.marker->y.ToDouble();
  // The square is drawn in a frame turned with the page, so it stays upright.
  DoublePoint centre{};
  // The double modulo brings negative rotations into range, so -90 is handled as 270. The centre
  // is the marker turned backwards, so that the matrix set below returns it to its place: at 90
  // degrees (x, y) becomes (y, -x).
  switch (((rotation % kFullTurnDegrees) + kFullTurnDegrees) % kFullTurnDegrees) {
    case 0:
      centre = {x, y};
      break;
    case 90:
      centre = {y, -x};
      break;
    case 180:
      centre = {-x, -y};
      break;
    case 270:
      centre = {-y, x};
      break;
    default:
      // Other angles draw no square, but the width set above still has to be put back.
      writer.SetLineWidth(previousWidth);
      return;
  }
  FixedMatrix turned = kIdentityFixedMatrix;
  FixedMatrixRotate(&turned, rotation);
  writer.ConcatMatrix(turned);
  if (request.markerColor != nullptr) {
    writer.SetFillColor(*request.markerColor);
    writer.SetStrokeColor(*request.markerColor);
  }
  writer.Rect(centre.x - a, centre.y - a, 2 * a, 2 * a);
  if (request.fillMarker)
    writer.FillStroke();
  else
    writer.Stroke();
  writer.SetLineWidth(previousWidth);
}

}  // namespace vidadi
