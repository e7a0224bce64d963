/*
 * Registers the polygon and the cloud, each as handler and tool, and chooses a Polygon comment's
 * icon by its intent.
 */
#include "handlers/polys/vx_polygon.h"

#include "core/objects/pdf_names.h"
#include "handlers/viewer/annot/annot_icons.h"
#include "handlers/viewer/annot/annot_view_geometry.h"
#include "model/filter/pd_annot_filter.h"
#include "model/pd_annot.h"

namespace vidadi {

namespace {

CachedAtom& gCloudIntent = pdf_names::gPolygonCloud;

}  // namespace

CVXPolygon::CVXPolygon() { RegisterHandlerAndTool(); }

VerdIcon CVXPolygon::GetAnnotIcon(PDAnnot annot, std::int32_t size) {
  CPDAnnot* found = WrappedAnnot(annot);
  // The null test must stay first, as the other two use the model. Any intent but the cloud's gets
  // the base icon.
  if (found == nullptr || CPDAnnotFilter::IsGroupReply(*found) ||
      found->GetIntent() != gCloudIntent.Get())
    return CVXClosedPolygonBase::GetAnnotIcon(annot, size);
  return CachedIconNamed(SizedIconName(CVXPolygonCloud::kIconName, size).c_str());
}

CVXPolygonCloud::CVXPolygonCloud() { RegisterHandlerAndTool(); }

}  // namespace vidadi
