#pragma once
// The "Vertices" of Polygon and PolyLine annotations (x0 y0 x1 y1 ... in
// default user space) and their script form, an array of points.

#include <vector>

#include "core/geometry/double_point.h"
#include "verd_geometry.h"
#include "verd_types.h"

namespace vidadi {

class CAgg;
class CPDAnnotImpl;

using VertexList = std::vector<FixedPoint>;

/// The pairs of numbers of "Vertices"; none when it is absent or not an
/// array. An unpaired last number is ignored. Host errors pass on with the
/// points read so far in `out`.
void ReadVertexList(CPDAnnotImpl& impl, VertexList& out);
bool HasVertices(CPDAnnotImpl& impl);
/// Stores the points as "Vertices", told around, and marks the appearance dirty.
void WriteVertexList(CPDAnnotImpl& impl, const VertexList& points);

/// Script form: an array of fixed points.
CAgg VertexArray(const VertexList& points);
/// The points of an array of points (each element converted to a point).
VertexList VerticesOf(CAgg& value);
VertexList ToVertexList(const std::vector<DoublePoint>& points);
std::vector<DoublePoint> ToDoublePoints(const VertexList& points);

/// Where a point goes when the rectangle `from` is stretched onto `to`
/// (top-left corners matched). An axis along which `from` has no extent
/// is moved but not scaled: there is no ratio to scale it by.
FixedPoint MapPointBetweenRects(const FixedRect& from, const FixedRect& to, const FixedPoint& p);

/// Every point equal to `from` becomes `to`.
void ReplaceVertex(VertexList& points, const FixedPoint& from, const FixedPoint& to);

}  // namespace vidadi
