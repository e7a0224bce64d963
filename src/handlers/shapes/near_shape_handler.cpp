#include "near_shape_handler.h"

#include "annot_hit_test.h"
#include "annot_view_facts.h"
#include "annot_view_geometry.h"
#include "host_tables.h"
#include "pd_annot.h"
#include "pd_annot_filter.h"

namespace vidadi {

namespace {

constexpr std::uint32_t kReadOnlyAnnotFlag = 0x40;  // the PDF annotation flag ReadOnly

}  // namespace

bool CVXNearShapeHandler::PtInAnnot(VXPageView pageView, PDAnnot annot, double x, double y) {
  if ((gHost.pdModel->AnnotFlags(annot) & kReadOnlyAnnotFlag) != 0) return false;
  CPDAnnot* found = WrappedAnnot(annot);
  if (found == nullptr) return false;
  if (!FilterDrawsAnnot(*found)) return false;
  return IsNearAnnot(*found, pageView, {x, y});
}

}  // namespace vidadi
