/*
 * Draws a square or an ellipse into a content stream with a plain or a cloudy edge.
 * DrawClosedShape collects scallops when the effect and the line width ask for them, and falls
 * back to the plain outline when none result. Whichever path was laid down, one FillStroke at the
 * end paints it.
 */
#include "types/shapes/closed_shape_drawing.h"

#include <cmath>
#include <vector>

#include "appearance/shapes/cloud_arc.h"
#include "appearance/shapes/cloudy_shape.h"
#include "appearance/shapes/param_shape.h"
#include "appearance/writer/content_stream_writer.h"
#include "core/geometry/geometry_conversions.h"
#include "core/host/cached_atom.h"
#include "core/objects/pdf_names.h"

namespace vidadi {

namespace {

CachedAtom& gCloudy = pdf_names::gC;

// Both are needed: a cloudy style with intensity 0 is drawn as a plain border.
bool IsCloudy(const BorderEffectRec& effect) {
  return effect.style == gCloudy.Get() && effect.intensity > Fixed{};
}

/// The scallops along the box's four sides, clockwise from the upper left.
std::vector<CloudArc> SquareCloud(const FixedRect& box, double intensity, double width) {
  const double l = DoubleFromFixed(box.left), t = DoubleFromFixed(box.top);
  const double r = DoubleFromFixed(box.right), b = DoubleFromFixed(box.bottom);
  std::vector<CloudArc> arcs;
  // The first corner is repeated at the end, so that the fourth side, from lower left to upper
  // left, gets scallops too.
  DrawCloudyShape(intensity, width, {{l, t}, {r, t}, {r, b}, {l, b}, {l, t}}, arcs);
  return arcs;
}

/// The scallops about the box's inscribed ellipse; empty when the count
/// measured on `measured` is 1 or less.
std::vector<CloudArc> EllipseCloud(const FixedRect& box, const FixedRect& measured,
                                   double intensity, double width) {
  const double p = std::abs(DoubleFromFixed(measured.top) - DoubleFromFixed(measured.bottom)) / 2;
  const double q = std::abs(DoubleFromFixed(measured.right) - DoubleFromFixed(measured.left)) / 2;
  // The count comes from `measured` alone, while the arcs are laid out on `box`.
  const int count = CloudArcCount(EllipsePerimeter(q, p), intensity, width);
  std::vector<CloudArc> arcs;
  if (count <= 1) return arcs;
  const double left = DoubleFromFixed(box.left), right = DoubleFromFixed(box.right);
  const double bottom = DoubleFromFixed(box.bottom), top = DoubleFromFixed(box.top);
  CEllipse((right - left) / 2, (top - bottom) / 2).MakeCloudArcs(count, kEllipseCloudFactor, arcs);
  // The arcs are made about the origin and moved to the centre of the box: sides at 10 and 30 give
  // a half-width of 10 and a shift of 20.
  for (CloudArc& arc : arcs) {
    arc.centerX += (left + right) / 2;
    arc.centerY += (bottom + top) / 2;
  }
  return arcs;
}

}  // namespace

void DrawClosedShape(CContentStreamWriter& writer, ClosedShape shape, const BorderEffectRec& effect,
                     Fixed lineWidth, const FixedRect& box, const FixedRect& measured) {
  std::vector<CloudArc> arcs;
  // Scallops need a line to draw; without one the shape is filled plainly.
  if (IsCloudy(effect) && lineWidth > Fixed{}) {
    const double intensity = DoubleFromFixed(effect.intensity);
    const double width = DoubleFromFixed(lineWidth);
    arcs = shape == ClosedShape::kSquare ? SquareCloud(box, intensity, width)
                                         : EllipseCloud(box, measured, intensity, width);
  }
  if (!arcs.empty()) {
    WriteCloudArcs(writer, arcs);
    writer.ClosePath();
  } else if (shape == ClosedShape::kSquare) {
    writer.Rect(box);
  } else {
    writer.Ellipse(box);
  }
  writer.FillStroke();
}

}  // namespace vidadi
