#pragma once
// What the Polygon and PolyLine editing tools share when vertices move:
// reading an annotation's vertices, moving them and storing the new
// "rotate", "vertices" and "rect".

#include <functional>
#include <vector>

#include "core/geometry/double_point.h"
#include "types/poly/vertex_list.h"

namespace vidadi {

class CAgg;
class CContentStreamWriter;
class CPDAnnot;

/// The annotation's "vertices" property as points.
VertexList ReadAnnotVertices(CPDAnnot& annot);
/// "rotate" := the page's rotation, "vertices" := the points, "rect" := the
/// box of what `drawn` holds.
void StoreVertexProperties(CAgg& props, PDPage page, const VertexList& points,
                           const CContentStreamWriter& drawn);

using VertexPropertiesMaker =
    std::function<void(CAgg& props, PDPage page, const std::vector<DoublePoint>& points)>;
/// Offsets every vertex, adds "page" when the target page differs, lets
/// `make` fill the rest on the target page and applies it as one recorded,
/// stamped change.
void MoveVerticesBy(CPDAnnot& annot, std::int32_t targetPage, double dx, double dy,
                    const VertexPropertiesMaker& make);

}  // namespace vidadi
