#pragma once
// What Polygon and PolyLine annotations share beyond their "Vertices": how
// a new one is made from script properties, where its pop-up hangs and the
// outline a move draws. Main thread only.

#include <memory>
#include <vector>

#include "core/geometry/double_point.h"
#include "model/impl/pd_annot_impl.h"
#include "model/impl/pd_annot_impl_factory.h"
#include "types/shapes/closed_shape_impl.h"
#include "verd_geometry.h"

namespace vidadi {

class CAgg;

/// The entry of an all-keys dictionary that holds a non-empty value, else null.
CAgg* GivenVertexEntry(CAgg& props, SXAtom key);
/// Applies every property of a new comment, and places its pop-up by its
/// vertices unless "popupRect" was given.
void ApplyNewVertexProperties(CPDAnnotImpl& impl, CAgg& props);
/// The first vertex into `out`; false (and `out` untouched) when there is none.
bool FirstVertex(CPDAnnotImpl& impl, FixedPoint& out);
/// The vertices moved by the offset, for a move's outline.
std::vector<DoublePoint> MovedVertices(CPDAnnotImpl& impl, double dx, double dy);

/// The factory of a vertex annotation class.
template <typename Impl>
class CPDVertexImplFactory : public CPDAnnotImplFactoryFor<Impl> {
 public:
  std::unique_ptr<CPDAnnotImpl> CreateFromProperties(SXAtom subtype, PDDoc doc,
                                                     CAgg& props) override {
    auto impl = std::make_unique<Impl>(doc, NewShapeRect(props), subtype);
    ApplyNewVertexProperties(*impl, props);
    return impl;
  }
};

}  // namespace vidadi
