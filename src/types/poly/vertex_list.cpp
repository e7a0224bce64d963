#include "types/poly/vertex_list.h"

#include <algorithm>
#include <cstdlib>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/geometry/geometry_conversions.h"
#include "core/geometry/quad_arrays.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/objects/zil_entries.h"
#include "model/impl/pd_annot_impl.h"

namespace vidadi {

namespace {

double Extent(Fixed a, Fixed b) { return std::abs(b.ToDouble() - a.ToDouble()); }

}  // namespace

bool HasVertices(CPDAnnotImpl& impl) {
  return gHost.zil->DictHasKey(impl.GetObject(), pdf_names::gVertices.Get());
}

void ReadVertexList(CPDAnnotImpl& impl, VertexList& out) {
  out.clear();
  const ZilObj dict = impl.GetObject();
  if (!gHost.zil->DictHasKey(dict, pdf_names::gVertices.Get())) return;
  const ZilObj numbers = gHost.zil->DictGet(dict, pdf_names::gVertices.Get());
  if (gHost.zil->ObjectType(numbers) == kZilArray) {
    const std::int32_t count = gHost.zil->ElementCount(numbers);
    for (std::int32_t i = 0; i + 1 < count; i += 2) {
      const Fixed x = FixedNumberAt(numbers, i);
      const Fixed y = FixedNumberAt(numbers, i + 1);
      out.push_back({x, y});
    }
  }
  LetGoOfDirect(numbers);
}

void WriteVertexList(CPDAnnotImpl& impl, const VertexList& points) {
  const PDAnnot annot = impl.GetAnnotHandle();
  const ZilObj dict = impl.GetObject();
  const ZilDoc zdoc = gHost.zil->DocOfObject(dict);
  gHost.pdModel->NotifyAnnotWillChange(annot, pdf_names::gVertices.Get());
  // One call makes the array and its numbers, as a NewReal call per number would write them.
  std::vector<double> values;
  values.reserve(points.size() * 2);
  for (const FixedPoint& point : points) {
    values.push_back(point.x.ToDouble());
    values.push_back(point.y.ToDouble());
  }
  const ZilObj numbers =
      gHost.zil->NewRealArray(zdoc, false, values.data(), static_cast<std::int32_t>(values.size()));
  gHost.zil->DictPut(dict, pdf_names::gVertices.Get(), numbers);
  LetGoOfDirect(numbers);
  gHost.pdModel->NotifyAnnotDidChange(annot, pdf_names::gVertices.Get(), 0);
  impl.SetAppearanceDirty();
}

CAgg VertexArray(const VertexList& points) {
  CAgg value;
  CAggArray& array = value.AsArray();
  array.Reserve(points.size());
  for (const FixedPoint& p : points) array.PushBack(CAgg(p));
  return value;
}

VertexList VerticesOf(CAgg& value) {
  VertexList points;
  if (value.GetKind() == kAggEmpty) return points;
  CAggArray& array = value.AsArray();
  points.reserve(array.size());
  for (CAgg& element : array) points.push_back(element.AsFixedPoint());
  return points;
}

VertexList ToVertexList(const std::vector<DoublePoint>& points) {
  VertexList out;
  out.reserve(points.size());
  for (const DoublePoint& p : points) out.push_back(FixedPointFromDoublePoint(p));
  return out;
}

std::vector<DoublePoint> ToDoublePoints(const VertexList& points) {
  std::vector<DoublePoint> out(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) DoublePointFromFixedPoint(out[i], points[i]);
  return out;
}

FixedPoint MapPointBetweenRects(const FixedRect& from, const FixedRect& to, const FixedPoint& p) {
  const double oldWidth = Extent(from.left, from.right), oldHeight = Extent(from.bottom, from.top);
  const double sx = oldWidth > 0 ? Extent(to.left, to.right) / oldWidth : 1.0;
  const double sy = oldHeight > 0 ? Extent(to.bottom, to.top) / oldHeight : 1.0;
  return {Fixed::FromDouble(to.left.ToDouble() + (p.x.ToDouble() - from.left.ToDouble()) * sx),
          Fixed::FromDouble(to.top.ToDouble() + (p.y.ToDouble() - from.top.ToDouble()) * sy)};
}

void ReplaceVertex(VertexList& points, const FixedPoint& from, const FixedPoint& to) {
  std::replace(points.begin(), points.end(), from, to);
}

}  // namespace vidadi
