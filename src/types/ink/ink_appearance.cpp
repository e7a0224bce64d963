// The appearance of an Ink annotation: each stroke smoothed by fitted cubic
// curves (long strokes drawn as they are), stroked with the border.

#include <algorithm>

#include "appearance/writer/content_stream_writer.h"
#include "core/geometry/curve_fitter.h"
#include "core/geometry/geometry_conversions.h"
#include "core/host/cached_atom.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/zil_entries.h"
#include "types/ink/pd_ink.h"

namespace vidadi {

namespace {

// Strokes of more points than this are drawn as straight segments: fitting
// them costs more than it shows.
constexpr std::size_t kMostSmoothedPoints = 500;
// How far (in default user space) the fitted curves may stray from the points.
constexpr double kFitError = 1.0;
constexpr std::int32_t kButtCap = 0;
constexpr std::int32_t kRoundCap = 1;
constexpr int kFormRotation = 0;

void DrawPolyline(CContentStreamWriter& writer, const CPDInk::Stroke& stroke) {
  writer.MoveTo(stroke.front());
  for (std::size_t i = 1; i < stroke.size(); ++i) writer.LineTo(stroke[i]);
  writer.Stroke();
}

/// The points with each run of equal points made one, as doubles.
std::vector<DoublePoint> DistinctPoints(const CPDInk::Stroke& stroke) {
  std::vector<DoublePoint> points;
  points.reserve(stroke.size());
  for (std::size_t i = 0; i < stroke.size(); ++i) {
    if (i > 0 && stroke[i].x == stroke[i - 1].x && stroke[i].y == stroke[i - 1].y) continue;
    DoublePoint p{};
    DoublePointFromFixedPoint(p, stroke[i]);
    points.push_back(p);
  }
  return points;
}

void DrawSmoothed(CContentStreamWriter& writer, const CPDInk::Stroke& stroke) {
  const std::vector<DoublePoint> points = DistinctPoints(stroke);
  if (points.size() == 1) {
    // A click: a dot as wide as the pen.
    writer.SetLineCap(kRoundCap);
    writer.MoveTo(points[0].x, points[0].y);
    writer.LineTo(points[0].x, points[0].y);
    writer.Stroke();
    writer.SetLineCap(kButtCap);
    return;
  }
  const std::vector<DoublePoint> curve = FitBezierCurve(points, kFitError);
  if (curve.empty()) return;
  writer.MoveTo(curve[0].x, curve[0].y);
  for (std::size_t k = 0; k + 3 < curve.size(); k += 4)
    writer.CurveTo(curve[k + 1].x, curve[k + 1].y, curve[k + 2].x, curve[k + 2].y, curve[k + 3].x,
                   curve[k + 3].y);
  writer.Stroke();
}

}  // namespace

void CPDInk::BuildAppearance(bool force) {
  if (GetPageIndex(-1) < 0 || !(IsAppearanceDirty() || force)) return;
  ColorValue color{};
  GetStrokeColor(color);
  if (color.space == kColorNone) return;

  CContentStreamWriter writer;
  writer.SetStrokeColor(color);
  BorderStyleRec border{};
  GetBorderStyle(border);
  writer.SetLineWidth(border.width);
  CContentStreamWriter::DashPattern dash;
  std::copy(border.dash.begin(), border.dash.end(), dash.values.begin());
  dash.count = border.dashCount;
  writer.SetDash(dash);
  writer.SetLineCap(kButtCap);
  const Fixed opacity = GetOpacity();
  writer.SetExtGState(opacity, opacity, kNullAtom);

  std::size_t drawn = 0;
  for (const Stroke& stroke : ReadStrokes()) {
    if (stroke.empty()) continue;
    if (stroke.size() > kMostSmoothedPoints)
      DrawPolyline(writer, stroke);
    else
      DrawSmoothed(writer, stroke);
    ++drawn;
  }
  // Nothing drawn has no box to fit "Rect" to: both stay as they were.
  if (drawn == 0) return;

  const ZilObj form = writer.MakeFormXObject(GetZilDoc(), kFormRotation);
  if (gHost.zil->ObjectType(form) != kZilStream)
    RaiseHostError(kErrGeneral, "the drawing's appearance could not be drawn");
  DoubleRect box{};
  DoubleRectFromFixedRect(box, writer.GetBBox());
  // The base's: this class's own would scale the strokes into the box.
  CPDAnnotImpl::SetRect(box, nullptr);

  StoreNormalAppearance(form);
}

}  // namespace vidadi
