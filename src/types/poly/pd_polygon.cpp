/*
 * A closed shape kept as a list of vertices in the annotation dictionary, beside the annotation's
 * rectangle. Drawing, hit tests and resizing each read the list afresh, so no copy of it can go
 * stale. Changes to the fill colour and the rectangle mark the appearance dirty, and
 * BuildAppearance turns colours, border and vertices into content that StorePolyAppearance takes
 * over. SetRect has to move the vertices together with the rectangle, because the path is drawn
 * from the vertices and not from the rectangle.
 */
#include "types/poly/pd_polygon.h"

#include <algorithm>
#include <limits>

#include "appearance/borders/tool_style.h"
#include "appearance/writer/content_stream_writer.h"
#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/geometry/fixed_distances.h"
#include "core/geometry/geometry_conversions.h"
#include "core/host/cached_atom.h"
#include "core/host/host_error.h"
#include "core/objects/pdf_names.h"
#include "core/warnings/warning_channel.h"
#include "model/props/property_names.h"
#include "types/poly/poly_appearance.h"
#include "types/poly/polygon_tools.h"
#include "types/shapes/closed_shape_impl.h"

namespace vidadi {

namespace {

CachedAtom& gInteriorColorKey = pdf_names::gIC;

const ColorValue& NoFill() {
  static const ColorValue none{kColorNone, {}};
  return none;
}

}  // namespace

CPDPolygon::CPDPolygon(PDDoc doc, const FixedRect& rect, SXAtom subtype)
    : CPDAnnotImpl(doc, FixedPoint{rect.left, rect.bottom}, FixedPoint{rect.right, rect.top},
                   subtype) {}

CPDPolygon::CPDPolygon(std::int32_t pageHint, PDAnnot handle) : CPDAnnotImpl(pageHint, handle) {}

void CPDPolygon::ReadVertices(CAgg& out) {
  VertexList points;
  ReadVertexList(*this, points);
  CAggArray& array = out.AsArray();
  for (const FixedPoint& p : points) array.PushBack(CAgg(p));
}

void CPDPolygon::WriteVertices(CAgg& points) { WriteVertexList(*this, VerticesOf(points)); }

void CPDPolygon::GetFillColor(ColorValue& out) {
  GetColorKey(gInteriorColorKey.Get(), out, &NoFill());
}

bool CPDPolygon::SetFillColor(const ColorValue& color) {
  if (!SetColorKey(gInteriorColorKey.Get(), color, &NoFill())) return false;
  SetAppearanceDirty();
  return true;
}

void CPDPolygon::GetProperties(CAgg* props, SXAtom key, bool onlyExisting) {
  CPDAnnotImpl::GetProperties(props, key, onlyExisting);
  if (props == nullptr) return;
  const SXAtom verticesKey = property_names::gVertices.Get(),
               fillKey = property_names::gFillColor.Get();
  // True only in a request for all keys. With a single key `props` is itself the value and is
  // overwritten whole.
  const auto wanted = [&](SXAtom name) {
    return key == kAllKeys && (!onlyExisting || props->HasEntryByAtom(name));
  };
  ColorValue fill{};
  if (key == verticesKey) {
    *props = CAgg();
    ReadVertices(*props);
  } else if (key == fillKey) {
    GetFillColor(fill);
    *props = CAgg(fill);
  }
  if (wanted(verticesKey)) {
    CAgg& entry = props->EntryByAtom(verticesKey);
    // ReadVertices appends, so old points left in the entry would stay in front of the new ones.
    entry = CAgg();
    ReadVertices(entry);
  }
  if (wanted(fillKey)) {
    GetFillColor(fill);
    props->EntryByAtom(fillKey) = CAgg(fill);
  }
}

void CPDPolygon::SetProperties(CAgg* props, SXAtom key) {
  CPDAnnotImpl::SetProperties(props, key);
  if (props == nullptr) return;
  const SXAtom verticesKey = property_names::gVertices.Get(),
               fillKey = property_names::gFillColor.Get();
  if (key == verticesKey) WriteVertices(*props);
  if (key == fillKey) SetFillColor(props->AsColor());
  if (key != kAllKeys) return;
  if (CAgg* v = GivenVertexEntry(*props, verticesKey)) WriteVertices(*v);
  if (CAgg* v = GivenVertexEntry(*props, fillKey)) SetFillColor(v->AsColor());
}

void CPDPolygon::BuildAppearance(bool force) {
  if (GetPageIndex(-1) < 0 || !(IsAppearanceDirty() || force)) return;
  ColorValue stroke{}, fill{};
  GetStrokeColor(stroke);
  GetFillColor(fill);
  // Leaves the dirty mark set, so the shape is built once a colour is given.
  if (IsNoColor(stroke) && IsNoColor(fill)) return;

  CContentStreamWriter writer;
  BorderStyleRec border{};
  GetBorderStyle(border);
  SetUpPolyWriter(writer, stroke, fill, border, GetOpacity());
  BorderEffectRec effect{};
  GetBorderEffect(effect);
  // A vertex list that cannot be read all the way gives the path drawn so far.
  WarnOfHostError("draw the polygon", "", [&] {
    VertexList points;
    ReadVertexList(*this, points);
    if (points.size() < 2) return;
    WritePolygonPath(writer, effect, border.width, points, true);
    writer.ClosePath();
    writer.FillStroke();
  });
  StorePolyAppearance(*this, writer);
}

Fixed CPDPolygon::DistanceToPoint(const FixedPoint& point) {
  constexpr Fixed kNoHit = Fixed::FromRaw(std::numeric_limits<std::int32_t>::max());
  Fixed nearest = kNoHit;
  FixedRect box{kNoHit, -kNoHit, -kNoHit, kNoHit};  // left, top, right, bottom
  bool inside = false;
  // Asked at every move of the pointer: vertices that cannot be read are never hit, and the damage
  // is said where the comment is drawn.
  CatchHostError([&] {
    VertexList points;
    ReadVertexList(*this, points);
    ColorValue fill{};
    GetFillColor(fill);
    if (!IsNoColor(fill) && PolygonContainsPoint(points, point.x, point.y)) {
      inside = true;
      return;
    }
    if (points.empty()) return;
    // Repeating the first vertex closes the outline: three vertices become four points and three
    // edges. A single vertex becomes an edge of no length, so its distance can still be measured.
    points.push_back(points.front());
    for (std::size_t i = 0; i < points.size(); ++i) {
      const FixedPoint& p = points[i];
      box = {std::min(box.left, p.x), std::max(box.top, p.y), std::max(box.right, p.x),
             std::min(box.bottom, p.y)};
      if (i > 0) nearest = std::min(nearest, FixedPointLineDistance(points[i - 1], p, point));
    }
  });
  if (inside) return Fixed{};
  // With no edge measured the box may still hold its start values, which must not enter the margin
  // below.
  if (nearest == kNoHit) return kNoHit;
  FixedRect inner{};
  GetInnerRect(&inner);
  // The largest gap on the four sides. If the vertices' box starts at 12 and the rectangle at 10,
  // and no other gap exceeds 2, a point 5 away from an edge is reported at 3.
  const Fixed margin = std::max({inner.top - box.top, box.bottom - inner.bottom,
                                 box.left - inner.left, inner.right - box.right});
  return std::max(nearest - margin, Fixed{});
}

void CPDPolygon::GetPopupAnchor(FixedPoint& out, bool contained) {
  if (!FirstVertex(*this, out)) return CPDAnnotImpl::GetPopupAnchor(out, contained);
  if (!contained) MovePointToPageEdge(out);
}

void CPDPolygon::DrawMoveOutline(CContentStreamWriter& writer, double dx, double dy, double) {
  DrawPolygonOutline(writer, MovedVertices(*this, dx, dy));
}

bool CPDPolygon::SetRect(const DoubleRect& inner, const DoubleRect* outer) {
  // Read before the base call replaces it: the vertices are mapped from this old rectangle.
  FixedRect current{};
  GetInnerRect(&current);
  DoubleRect target = inner;
  target.Normalize();
  const FixedRect wanted = FixedRectFromDoubleRect(target);
  if (wanted == current) return false;
  if (HasVertices(*this)) {
    VertexList points;
    ReadVertexList(*this, points);
    // Each point keeps its relative place: x 5 in a span of 0 to 10 becomes 10 in a span of 0 to
    // 20.
    for (FixedPoint& p : points) p = MapPointBetweenRects(current, wanted, p);
    WriteVertexList(*this, points);
  }
  const bool changed = CPDAnnotImpl::SetRect(inner, outer);
  SetAppearanceDirty();
  return changed;
}

bool PolygonContainsPoint(const VertexList& vertices, Fixed x, Fixed y) {
  const std::size_t n = vertices.size();
  int crossings = 0;
  for (std::size_t i = 1; i <= n; ++i) {
    // For the last `i` the remainder gives index 0, which is the closing edge; an empty list does
    // not enter the loop.
    const FixedPoint& a = vertices[i - 1];
    const FixedPoint& b = vertices[i % n];
    if (a.y == b.y) continue;
    // Half open in y, so a vertex where one edge ends and the next goes on upward counts once. In
    // the square from 0 to 10 the point (5, 5) meets only the right edge and is inside.
    if (!(std::min(a.y, b.y) < y && y <= std::max(a.y, b.y))) continue;
    if (std::max(a.x, b.x) < x) continue;
    if (a.x != b.x) {
      // Single precision, as the crossing has always been computed.
      const auto f = [](Fixed v) { return static_cast<float>(v.ToDouble()); };
      const float d = (f(y) - f(a.y)) * (f(b.x) - f(a.x)) / (f(b.y) - f(a.y));
      // The edge from (0, 0) to (10, 10) is crossed at x 4 when y is 4: a point at x 5 lies beyond
      // it and skips it, one at x 3 counts it.
      if (a.x + Fixed::FromDouble(d) < x) continue;
    }
    ++crossings;
  }
  return crossings % 2 == 1;
}

}  // namespace vidadi
