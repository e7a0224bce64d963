/*
 * Answers the hit test by refusing read-only, unwrapped and filtered-out annotations first, and
 * measures the distance to the drawing for what remains.
 */
#include "handlers/shapes/near_shape_handler.h"

#include "core/host/host_tables.h"
#include "handlers/viewer/annot/annot_view_facts.h"
#include "handlers/viewer/annot/annot_view_geometry.h"
#include "handlers/viewer/handles/annot_hit_test.h"
#include "model/filter/pd_annot_filter.h"
#include "model/pd_annot.h"

namespace vidadi {

namespace {

constexpr std::uint32_t kReadOnlyAnnotFlag = 0x40;  // the PDF annotation flag ReadOnly

}  // namespace

bool CVXNearShapeHandler::PtInAnnot(VXPageView pageView, PDAnnot annot, double x, double y) {
  if ((gHost.pdModel->AnnotFlags(annot) & kReadOnlyAnnotFlag) != 0) return false;
  // May be null, so it is tested before the filter and the distance check dereference it.
  CPDAnnot* found = WrappedAnnot(annot);
  if (found == nullptr) return false;
  if (!FilterDrawsAnnot(*found)) return false;
  return IsNearAnnot(*found, pageView, {x, y});
}

}  // namespace vidadi
