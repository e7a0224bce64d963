/*
 * Carries a clicked-out shape from its first press to a finished comment, and supplies the handles
 * of an existing one. DoClick hands a press to creator_, which keeps the vertices and calls back:
 * the preview draws them with the pointer's position, and Create turns them into an annotation.
 * What differs between shapes comes from the virtual HandledSubtype, ToolType,
 * MakeVertexProperties and WritePreview.
 */
#include "handlers/polys/vx_poly_base.h"

#include "appearance/writer/content_stream_writer.h"
#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/text/host_text.h"
#include "core/text/scoped_pd_page.h"
#include "handlers/tools/text_under_shape.h"
#include "handlers/viewer/handles/annot_handle.h"
#include "handlers/viewer/handles/hit_parts.h"
#include "model/pd_annot.h"
#include "model/props/property_names.h"
#include "types/poly/poly_moves.h"
#include "verd_cursors.h"

namespace vidadi {

// The callbacks hold this object's address, so it must stay in place for as long as creator_ may
// call them.
CVXPolyBase::CVXPolyBase(bool closes)
    : creator_([this](const CreationPage& page,
                      const std::vector<DoublePoint>& vertices) { Create(page, vertices); },
               [this] {
                 // A tool used for one shape hands back, also after Escape.
                 if (IsActive()) EndOneShot();
               },
               kMinimumVertices, closes) {
  creator_.SetPreview([this](CContentStreamWriter& writer, const std::vector<DoublePoint>& vertices,
                             const DoublePoint& current) {
    std::vector<DoublePoint> points = vertices;
    // The pointer's position is the last point of the live shape unless it repeats the last
    // vertex, which would add a segment of no length: after (0,0) and (10,0), a pointer at (10,5)
    // gives three points, one at (10,0) two.
    if (points.empty() || !(points.back() == current)) points.push_back(current);
    WritePreview(writer, points);
  });
}

// HandledSubtype and ToolType are still pure virtual while this base is being constructed, hence
// the call from the concrete constructors.
void CVXPolyBase::RegisterHandlerAndTool() {
  CVXAnnotAnnotHandler::Register();
  CVXAnnotTool::Register();
}

void CVXPolyBase::GetTypeText(CPDAnnot& annot, CHostText& out) {
  const SXAtom subtype = annot.GetSubtype();
  if (subtype == pdf_names::gPolygon.Get()) out.LoadLocalizedString(IDS_ACCESS_LABEL_POLYGON);
  if (subtype == pdf_names::gPolyLine.Get()) out.LoadLocalizedString(IDS_ACCESS_LABEL_POLYLINE);
}

void CVXPolyBase::BuildHandles(CPDAnnot& annot, std::vector<AnnotHandle>& handles,
                               HandlePage& page) {
  const VertexList vertices = ReadAnnotVertices(annot);
  const VerdCursor cursor = gHost.verdView->GetCursor(kVerdCursorVertex);
  std::vector<DoublePoint> outline = ToDoublePoints(vertices);
  for (const DoublePoint& vertex : outline)
    handles.push_back(AnnotHandle{cursor, kHitVertex, 0, vertex, false});
  // The host closes every outline: an open chain goes out and back along
  // itself, so no edge joins its ends.
  if (annot.GetSubtype() == pdf_names::gPolyLine.Get() && outline.size() > 2)
    outline.insert(outline.end(), outline.rbegin() + 1, outline.rend() - 1);
  RegisterHandlesWithHost(page, handles, outline);
}

bool CVXPolyBase::DoClick(const PagePointer& press) {
  // PreClick is asked before the page test, so a press it takes counts as handled even off the
  // page.
  if (PreClick(press)) return true;
  if (!press.overPage()) return false;
  creator_.Begin(press);
  return true;
}

void CVXPolyBase::Create(const CreationPage& page, const std::vector<DoublePoint>& vertices) {
  if (vertices.size() < kMinimumVertices) return;
  const VXDoc doc = gHost.verdView->DocOfPageView(page.pageView());
  const ScopedPDPage pdPage(
      gHost.pdModel->AcquirePage(gHost.verdView->PDDocOfDoc(doc), page.page()));
  // Subtype and intent may differ: the cloud's tool makes a Polygon whose intent is PolygonCloud.
  NewAnnot made(HandledSubtype(), page.page());
  made.intent = ToolType();
  MakeVertexProperties(made.props, pdPage.get(), vertices);
  // Polygons and clouds take the text they cover; polylines do not.
  if (HandledSubtype() == pdf_names::gPolygon.Get()) CopyTextUnderShape(*this, doc, made);
  CreateAnnot(doc, made, AnnotChange::kRecordAndStamp);
}

}  // namespace vidadi
