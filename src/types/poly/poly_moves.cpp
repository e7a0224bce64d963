#include "types/poly/poly_moves.h"

#include "appearance/writer/content_stream_writer.h"
#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/geometry/geometry_conversions.h"
#include "core/host/host_tables.h"
#include "core/text/scoped_pd_page.h"
#include "model/pd_annot.h"
#include "model/props/property_names.h"

namespace vidadi {

VertexList ReadAnnotVertices(CPDAnnot& annot) {
  CAgg vertices;
  annot.GetProperty(property_names::gVertices.Get(), vertices);
  return VerticesOf(vertices);
}

void StoreVertexProperties(CAgg& props, PDPage page, const VertexList& points,
                           const CContentStreamWriter& drawn) {
  props.EntryByAtom(property_names::gRotate.Get()) = CAgg(gHost.pdModel->PageRotation(page));
  props.EntryByAtom(property_names::gVertices.Get()) = VertexArray(points);
  DoubleRect rect{};
  DoubleRectFromFixedRect(rect, drawn.GetBBox());
  props.EntryByAtom(property_names::gRect.Get()) = CAgg(rect);
}

void MoveVerticesBy(CPDAnnot& annot, std::int32_t targetPage, double dx, double dy,
                    const VertexPropertiesMaker& make) {
  std::vector<DoublePoint> points = ToDoublePoints(ReadAnnotVertices(annot));
  for (DoublePoint& p : points) p.Offset(dx, dy);
  CAgg props;
  props.AsAtomDict();
  if (targetPage != annot.GetPageIndex())
    props.EntryByAtom(property_names::gPage.Get()) = CAgg(targetPage);
  const ScopedPDPage page(gHost.pdModel->AcquirePage(annot.GetDocument(), targetPage));
  make(props, page.get(), points);
  annot.SetProperties(props, AnnotChange::kRecordAndStamp);
}

}  // namespace vidadi
