#include "poly_moves.h"

#include "agg.h"
#include "agg_containers.h"
#include "cached_atom.h"
#include "content_stream_writer.h"
#include "geometry_conversions.h"
#include "host_tables.h"
#include "pd_annot.h"
#include "scoped_pd_page.h"

namespace vidadi {

namespace {

CachedAtom gVerticesProperty("vertices");
CachedAtom gPageProperty("page");
CachedAtom gRotateProperty("rotate");
CachedAtom gRectProperty("rect");

}  // namespace

VertexList ReadAnnotVertices(CPDAnnot& annot) {
  CAgg vertices;
  annot.GetProperty(gVerticesProperty.Get(), vertices);
  return VerticesOf(vertices);
}

void StoreVertexProperties(CAgg& props, PDPage page, const VertexList& points,
                           const CContentStreamWriter& drawn) {
  props.EntryByAtom(gRotateProperty.Get()) = CAgg(gHost.pdModel->PageRotation(page));
  props.EntryByAtom(gVerticesProperty.Get()) = VertexArray(points);
  DoubleRect rect{};
  DoubleRectFromFixedRect(rect, drawn.GetBBox());
  props.EntryByAtom(gRectProperty.Get()) = CAgg(rect);
}

void MoveVerticesBy(CPDAnnot& annot, std::int32_t targetPage, double dx, double dy,
                    const VertexPropertiesMaker& make) {
  std::vector<DoublePoint> points = ToDoublePoints(ReadAnnotVertices(annot));
  for (DoublePoint& p : points) p.Offset(dx, dy);
  CAgg props;
  props.AsAtomDict();
  if (targetPage != annot.GetPageIndex()) props.EntryByAtom(gPageProperty.Get()) = CAgg(targetPage);
  const ScopedPDPage page(gHost.pdModel->AcquirePage(annot.GetDocument(), targetPage));
  make(props, page.get(), points);
  annot.SetProperties(props, AnnotChange::kRecordAndStamp);
}

}  // namespace vidadi
