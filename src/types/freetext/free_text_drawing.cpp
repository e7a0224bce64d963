/*
 * Writes a FreeText's box and callout line to a content stream as path operators.
 * DrawFreeTextCallout draws the line and its ending, then passes the box to DrawFreeTextBox, which
 * picks a cloudy or a plain outline. The two feedback functions run the same code with the outline
 * style, so a dragged shape keeps the geometry of the finished one. The style is set on the writer
 * without saving its state, so a caller that needs the old state must save and restore it.
 */
#include "types/freetext/free_text_drawing.h"

#include <cmath>
#include <vector>

#include "appearance/borders/tool_style.h"
#include "appearance/endings/line_ending.h"
#include "appearance/shapes/cloud_arc.h"
#include "appearance/shapes/cloudy_shape.h"
#include "appearance/writer/content_stream_writer.h"
#include "core/geometry/geometry_conversions.h"
#include "core/host/cached_atom.h"
#include "core/objects/pdf_names.h"

namespace vidadi {

namespace {

CachedAtom& gCloudy = pdf_names::gC;
CachedAtom& gReversedOpenArrow = pdf_names::gROpenArrow;
CachedAtom& gReversedClosedArrow = pdf_names::gRClosedArrow;

FixedPoint ToFixedPoint(const DoublePoint& p) {
  return FixedPoint{FixedFromDouble(p.x), FixedFromDouble(p.y)};
}

void ApplyStyle(CContentStreamWriter& writer, const ToolStyle& style) {
  ApplyBorder(writer, style.border);
  writer.SetFillColor(style.fill);
  writer.SetStrokeColor(style.stroke);
}

}  // namespace

// Endings listed here leave the line at its full length, and so does a null atom. Any other name,
// known or not, shortens it.
bool LineEndingPullsBack(SXAtom ending) {
  for (CachedAtom* flush : {&pdf_names::gNone, &gReversedOpenArrow, &gReversedClosedArrow,
                            &pdf_names::gSlash, &pdf_names::gButt})
    if (ending == flush->Get()) return false;
  return ending != kNullAtom;
}

void DrawFreeTextBox(CContentStreamWriter& writer, const ToolStyle& style, const DoubleRect& box) {
  const double width = DoubleFromFixed(style.border.width);
  const bool hasFill = !IsNoColor(style.fill);
  if (width <= 0 && !hasFill) return;
  ApplyStyle(writer, style);
  DoubleRect path = box;
  // A stroke straddles its path, so the path lies half a width inside: a box from 0 to 100 with a
  // border of 4 is traced from 2 to 98. Normalize covers a box narrower than its border, whose
  // sides cross after the inset.
  path.Inset(width / 2, width / 2).Normalize();
  std::vector<CloudArc> arcs;
  // The first corner is repeated to close the outline. If any condition fails, `arcs` stays empty
  // and the plain rectangle is drawn.
  if (style.effect.style == gCloudy.Get() && style.effect.intensity > Fixed{} && width > 0)
    DrawCloudyShape(DoubleFromFixed(style.effect.intensity), width,
                    {{path.left, path.top},
                     {path.right, path.top},
                     {path.right, path.bottom},
                     {path.left, path.bottom},
                     {path.left, path.top}},
                    arcs);
  if (!arcs.empty()) {
    WriteCloudArcs(writer, arcs);
    writer.ClosePath();
  } else {
    writer.Rect(path.left, path.bottom, path.GetWidth(), path.GetHeight());
  }
  // In PDF a stroke of width zero still paints a hairline, so a box without a border is only
  // filled.
  if (width > 0)
    writer.FillStroke();
  else
    writer.Fill();
}

void DrawFreeTextCallout(CContentStreamWriter& writer, const ToolStyle& style, SXAtom ending,
                         const CalloutLine& line, const DoubleRect& box) {
  ApplyStyle(writer, style);
  const double width = DoubleFromFixed(style.border.width);
  DoublePoint start = line.start;
  const double length = start.DistanceTo(line.knee);
  // A start on its knee gives the line no direction to pull back along.
  if (LineEndingPullsBack(ending) && length > 0) {
    // Moves the start one line width towards the knee. With start (100, 100), knee (130, 140) and
    // width 5 the length is 50, and the start becomes (103, 104).
    start.x -= (start.x - line.knee.x) * width / length;
    start.y -= (start.y - line.knee.y) * width / length;
  }
  if (!IsNoColor(style.stroke) && width > 0) {
    writer.MoveTo(ToFixedPoint(start));
    // A knee on the end point would add a segment of no length, so the line goes straight to the
    // end.
    if (!(line.knee == line.end)) writer.LineTo(ToFixedPoint(line.knee));
    writer.LineTo(ToFixedPoint(line.end));
    writer.Stroke();
    DrawLineEnding(writer, ToFixedPoint(start), ToFixedPoint(line.knee), ending, false);
  }
  // The box comes last, so its fill and border lie over the line where they meet.
  DrawFreeTextBox(writer, style, box);
}

void DrawCalloutFeedback(CContentStreamWriter& writer, SXAtom ending, const CalloutLine& line,
                         const DoubleRect& box) {
  DrawFreeTextCallout(writer, OutlineToolStyle(), ending, line, box);
}

void DrawBoxFeedback(CContentStreamWriter& writer, const DoubleRect& box) {
  DrawFreeTextBox(writer, OutlineToolStyle(), box);
}

}  // namespace vidadi
