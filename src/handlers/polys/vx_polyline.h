#pragma once
// CVXPolyLine: the "PolyLine" handler and the tool that clicks out an open
// chain of segments. The chain is never closed, even when it ends on its
// first vertex; a double click ends it.

#include "core/objects/pdf_names.h"
#include "handlers/polys/vx_poly_base.h"

namespace vidadi {

class CVXPolyLine : public CVXPolyBase {
 public:
  static constexpr const char* kIconName = "A_PolylineDyn_Lg_N.bundle";

  CVXPolyLine();

  SXAtom HandledSubtype() override { return pdf_names::gPolyLine.Get(); }
  SXAtom ToolType() override { return pdf_names::gPolyLine.Get(); }
  const char* IconName() override { return kIconName; }
  StringId DisplayNameId() override { return IDS_POLYLINE_UINAME; }

  void MoveAnnot(CPDAnnot& annot, std::int32_t page, double dx, double dy) override;
  void MoveHandle(CPDAnnot& annot, VXPageView pageView, const FixedPoint& from,
                  const FixedPoint& to) override;
  void DrawHandleDragPreview(CPDAnnot& annot, const FixedPoint& from, CContentStreamWriter& writer,
                             const FixedPoint& to) override;

 protected:
  void MakeVertexProperties(CAgg& props, PDPage page,
                            const std::vector<DoublePoint>& points) override;
  void WritePreview(CContentStreamWriter& writer, const std::vector<DoublePoint>& points) override;
};

}  // namespace vidadi
