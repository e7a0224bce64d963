#pragma once
// CVXPolygon and CVXPolygonCloud: the tools "Polygon" and "PolygonCloud",
// both making Polygon comments (the cloud with a cloudy border). The
// cloud's handler is registered first and the polygon's replaces it, so
// the polygon's handler serves Polygon comments of both intents.

#include "core/objects/pdf_names.h"
#include "handlers/polys/vx_closed_polygon_base.h"

namespace vidadi {

class CVXPolygon : public CVXClosedPolygonBase {
 public:
  static constexpr const char* kIconName = "A_PolygonDyn_Lg_N.bundle";

  CVXPolygon();

  SXAtom ToolType() override { return pdf_names::gPolygon.Get(); }
  const char* IconName() override { return kIconName; }
  StringId DisplayNameId() override { return IDS_POLYGON_UINAME; }
  /// A cloud shows the cloud's icon, unless it is a member of a group.
  VerdIcon GetAnnotIcon(PDAnnot annot, std::int32_t size) override;
};

class CVXPolygonCloud : public CVXClosedPolygonBase {
 public:
  static constexpr const char* kIconName = "A_CloudDyn_Lg_N.bundle";

  CVXPolygonCloud();

  SXAtom ToolType() override { return pdf_names::gPolygonCloud.Get(); }
  const char* IconName() override { return kIconName; }
  StringId DisplayNameId() override { return IDS_CLOUD_UINAME; }
};

}  // namespace vidadi
