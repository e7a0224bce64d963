#include "types/poly/vertex_annot.h"

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "model/props/property_names.h"
#include "types/poly/vertex_list.h"

namespace vidadi {

CAgg* GivenVertexEntry(CAgg& props, SXAtom key) {
  if (!props.HasEntryByAtom(key)) return nullptr;
  CAgg& entry = props.EntryByAtom(key);
  return entry.GetKind() == kAggEmpty ? nullptr : &entry;
}

void ApplyNewVertexProperties(CPDAnnotImpl& impl, CAgg& props) {
  impl.SetProperties(&props, CPDAnnotImpl::kAllKeys);
  if (GivenVertexEntry(props, property_names::gPopupRect.Get()) == nullptr)
    impl.ResetPopupPosition();
}

bool FirstVertex(CPDAnnotImpl& impl, FixedPoint& out) {
  VertexList points;
  ReadVertexList(impl, points);
  if (points.empty()) return false;
  out = points.front();
  return true;
}

std::vector<DoublePoint> MovedVertices(CPDAnnotImpl& impl, double dx, double dy) {
  VertexList points;
  ReadVertexList(impl, points);
  std::vector<DoublePoint> moved = ToDoublePoints(points);
  for (DoublePoint& p : moved) p.Offset(dx, dy);
  return moved;
}

}  // namespace vidadi
