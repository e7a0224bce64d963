/*
 * An open run of line segments with an ending at each tip. Vertices are read from the dictionary
 * whenever they are needed; changes to the endings or the rectangle mark the appearance dirty, and
 * BuildAppearance strokes the segments, adds the endings and passes the content to
 * StorePolyAppearance. Distances are measured to the segments only, so a fill colour does not make
 * the area between them count as a hit. SetRect rewrites the stored numbers in place before it
 * changes the rectangle.
 */
#include "types/poly/pd_polyline.h"

#include <algorithm>
#include <limits>

#include "appearance/borders/tool_style.h"
#include "appearance/endings/line_ending.h"
#include "appearance/writer/content_stream_writer.h"
#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/geometry/fixed_distances.h"
#include "core/geometry/geometry_conversions.h"
#include "core/geometry/quad_arrays.h"
#include "core/host/cached_atom.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/warnings/warning_channel.h"
#include "model/props/property_names.h"
#include "types/poly/poly_appearance.h"
#include "types/poly/polyline_tools.h"
#include "types/poly/vertex_list.h"
#include "types/shapes/closed_shape_impl.h"

namespace vidadi {

CPDPolyLine::CPDPolyLine(PDDoc doc, const FixedRect& rect, SXAtom subtype)
    : CPDLineBase(doc, rect, subtype) {}

CPDPolyLine::CPDPolyLine(std::int32_t pageHint, PDAnnot handle) : CPDLineBase(pageHint, handle) {}

void CPDPolyLine::GetProperties(CAgg* props, SXAtom key, bool onlyExisting) {
  // Calls CPDAnnotImpl directly, so any property handling of CPDLineBase is passed over; the
  // endings and the fill are answered here.
  CPDAnnotImpl::GetProperties(props, key, onlyExisting);
  if (props == nullptr) return;
  SXAtom begin{}, end{};
  const auto read = [&](SXAtom name, CAgg& out) {
    if (name == property_names::gVertices.Get()) {
      VertexList points;
      ReadVertexList(*this, points);
      out = VertexArray(points);
    } else if (name == property_names::gArrowBegin.Get() ||
               name == property_names::gArrowEnd.Get()) {
      GetLineEndings(begin, end);
      out = CAgg(name == property_names::gArrowBegin.Get() ? begin : end);
    } else {
      // Reached for whatever is not named above. A new name in `own` needs a branch of its own, or
      // it would be answered with the fill colour.
      ColorValue fill{};
      GetFillColor(fill);
      out = CAgg(fill);
    }
  };
  const SXAtom own[] = {property_names::gVertices.Get(), property_names::gArrowBegin.Get(),
                        property_names::gArrowEnd.Get(), property_names::gFillColor.Get()};
  for (const SXAtom name : own) {
    // Vertices are listed only when the dictionary has them.
    if (name == property_names::gVertices.Get() && !HasVertices(*this)) continue;
    if (key == name) read(name, *props);
    if (key == kAllKeys && (!onlyExisting || props->HasEntryByAtom(name)))
      read(name, props->EntryByAtom(name));
  }
}

void CPDPolyLine::SetProperties(CAgg* props, SXAtom key) {
  CPDAnnotImpl::SetProperties(props, key);
  if (props == nullptr) return;
  const bool all = key == kAllKeys;
  const auto given = [&](CachedAtom& name) -> CAgg* {
    if (key == name.Get()) return props;
    return all ? GivenVertexEntry(*props, name.Get()) : nullptr;
  };
  if (CAgg* v = given(property_names::gVertices)) WriteVertexList(*this, VerticesOf(*v));
  CAgg* begin = given(property_names::gArrowBegin);
  CAgg* end = given(property_names::gArrowEnd);
  // The two endings are set as a pair, so the one not given is filled in from the current state;
  // giving only the end keeps the begin.
  if (begin != nullptr || end != nullptr) {
    SXAtom currentBegin{}, currentEnd{};
    GetLineEndings(currentBegin, currentEnd);
    SetLineEndings(begin != nullptr ? begin->AsAtom() : currentBegin,
                   end != nullptr ? end->AsAtom() : currentEnd);
    SetAppearanceDirty();
  }
  if (CAgg* v = given(property_names::gFillColor)) SetFillColor(v->AsColor());
}

void CPDPolyLine::BuildAppearance(bool force) {
  if (GetPageIndex(-1) < 0 || !(IsAppearanceDirty() || force)) return;
  ColorValue stroke{}, fill{};
  GetStrokeColor(stroke);
  GetFillColor(fill);
  // A fill without a stroke draws nothing here. The dirty mark stays, so a later stroke colour
  // still leads to a build.
  if (IsNoColor(stroke)) return;

  CContentStreamWriter writer;
  BorderStyleRec border{};
  GetBorderStyle(border);
  SetUpPolyWriter(writer, stroke, fill, border, GetOpacity());
  WarnOfHostError("draw the polyline", "", [&] {
    VertexList points;
    ReadVertexList(*this, points);
    if (points.size() < 2) return;
    writer.MoveTo(points.front());
    for (std::size_t i = 1; i < points.size(); ++i) writer.LineTo(points[i]);
    writer.Stroke();
    SXAtom begin{}, end{};
    GetLineEndings(begin, end);
    const std::size_t last = points.size() - 1;
    // Each tip is passed with its neighbour, which gives each ending its own direction; with two
    // points the calls use (0, 1) and (1, 0).
    DrawLineEnding(writer, points[0], points[1], begin, false);
    DrawLineEnding(writer, points[last], points[last - 1], end, false);
  });
  StorePolyAppearance(*this, writer);
}

Fixed CPDPolyLine::DistanceToPoint(const FixedPoint& point) {
  constexpr Fixed kNoHit = Fixed::FromRaw(std::numeric_limits<std::int32_t>::max());
  BorderStyleRec border{};
  GetBorderStyle(border);
  Fixed nearest = kNoHit;
  // Asked at every move of the pointer: vertices that cannot be read are never hit, and the damage
  // is said where the comment is drawn.
  CatchHostError([&] {
    VertexList points;
    ReadVertexList(*this, points);
    for (std::size_t i = 1; i < points.size(); ++i)
      nearest = std::min(nearest, FixedPointLineDistance(points[i - 1], points[i], point));
  });
  // Returned before the subtraction, so the no-hit value stays exact.
  if (nearest == kNoHit) return kNoHit;
  // Measured from the edge of the stroke: at width 4 a point 5 from the centre line is 3 away, and
  // one within 2 is at 0.
  return std::max(nearest - Fixed::FromRaw(border.width.raw / 2), Fixed{});
}

void CPDPolyLine::GetPopupAnchor(FixedPoint& out, bool contained) {
  // Without a first vertex the base chooses the place and deals with `contained`.
  if (!FirstVertex(*this, out)) return CPDAnnotImpl::GetPopupAnchor(out, contained);
  if (!contained) MovePointToPageEdge(out);
}

void CPDPolyLine::DrawMoveOutline(CContentStreamWriter& writer, double dx, double dy, double) {
  SXAtom begin{}, end{};
  GetLineEndings(begin, end);
  DrawPolyLineOutline(begin, end, writer, MovedVertices(*this, dx, dy));
}

bool CPDPolyLine::SetRect(const DoubleRect& inner, const DoubleRect* outer) {
  FixedRect current{};
  GetInnerRect(&current);
  DoubleRect target = inner;
  target.Normalize();
  const FixedRect wanted = FixedRectFromDoubleRect(target);
  if (wanted == current) return false;
  const ZilObj dict = GetObject();
  const PDAnnot annot = GetAnnotHandle();
  // The notices enclose the rewriting of the numbers and are sent even if there is no array to
  // rewrite.
  gHost.pdModel->NotifyAnnotWillChange(annot, pdf_names::gVertices.Get());
  const ZilObj numbers = gHost.zil->DictGet(dict, pdf_names::gVertices.Get());
  if (gHost.zil->ObjectType(numbers) == kZilArray) {
    const ZilDoc zdoc = gHost.zil->DocOfObject(dict);
    const std::int32_t count = gHost.zil->ElementCount(numbers);
    // Takes whole pairs only: with five numbers `i` runs over 0 and 2, and the fifth stays as it
    // is.
    for (std::int32_t i = 0; i + 1 < count; i += 2) {
      // Both numbers are read before either is replaced, as the mapping works on the point as a
      // whole.
      const FixedPoint p{FixedNumberAt(numbers, i), FixedNumberAt(numbers, i + 1)};
      const FixedPoint moved = MapPointBetweenRects(current, wanted, p);
      gHost.zil->ArrayPut(numbers, i, gHost.zil->NewReal(zdoc, false, moved.x.ToDouble()));
      gHost.zil->ArrayPut(numbers, i + 1, gHost.zil->NewReal(zdoc, false, moved.y.ToDouble()));
    }
  }
  gHost.pdModel->NotifyAnnotDidChange(annot, pdf_names::gVertices.Get(), 0);
  const bool changed = CPDAnnotImpl::SetRect(inner, outer);
  SetAppearanceDirty();
  return changed;
}

}  // namespace vidadi
