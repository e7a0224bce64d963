#include "vx_polygon.h"

#include "annot_icons.h"
#include "annot_view_geometry.h"
#include "pd_annot.h"
#include "pd_annot_filter.h"

namespace vidadi {

namespace {

CachedAtom gCloudIntent("PolygonCloud");

}  // namespace

CVXPolygon::CVXPolygon() { RegisterHandlerAndTool(); }

VerdIcon CVXPolygon::GetAnnotIcon(PDAnnot annot, std::int32_t size) {
  CPDAnnot* found = WrappedAnnot(annot);
  if (found == nullptr || CPDAnnotFilter::IsGroupReply(*found) ||
      found->GetIntent() != gCloudIntent.Get())
    return CVXClosedPolygonBase::GetAnnotIcon(annot, size);
  return CachedIconNamed(SizedIconName(CVXPolygonCloud::kIconName, size).c_str());
}

CVXPolygonCloud::CVXPolygonCloud() { RegisterHandlerAndTool(); }

}  // namespace vidadi
