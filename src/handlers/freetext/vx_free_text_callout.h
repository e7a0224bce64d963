#pragma once
// CVXFreeTextCallout: the callout (a FreeText box with a line pointing at
// something) as handler and tool. Two clicks make one, first the point it
// points at, then the box's centre; typing begins at once. Selected, it
// shows the box's handles, the knee's and the tip's; its line stays
// attached to the box when either moves.

#include <cstdint>

#include "core/objects/pdf_names.h"
#include "handlers/freetext/vx_free_text_handler_base.h"
#include "handlers/tools/two_click_creator.h"

namespace vidadi {

class CVXFreeTextCallout : public CVXFreeTextHandlerBase {
 public:
  static constexpr const char* kIconName = "A_CalloutDyn_Lg_N.bundle";

  CVXFreeTextCallout();

  // ---- handler ----
  const char* IconName() override { return kIconName; }
  void GetTypeText(CPDAnnot& annot, CHostText& out) override;
  void MoveAnnot(CPDAnnot& annot, std::int32_t page, double dx, double dy) override;
  void MoveHandle(CPDAnnot& annot, VXPageView pageView, const FixedPoint& from,
                  const FixedPoint& to) override;
  void DrawHandleDragPreview(CPDAnnot& annot, const FixedPoint& from, CContentStreamWriter& writer,
                             const FixedPoint& to) override;
  /// The box: dragging inside it moves the box alone.
  bool GetGrabArea(CPDAnnot& annot, FixedPoint& anchor, FixedQuad& area) override;
  void SetAnnotRect(CPDAnnot& annot, const DoubleRect& rect) override;
  /// While its text is typed: its box and line, the editor showing the text.
  bool GetDrawAppearance(PDAnnot annot, std::uintptr_t first, std::uintptr_t second,
                         ZilObj& outForm, ZilObj& outOverlay) override;
  /// The box's eight handles, the knee's and the tip's.
  void BuildHandles(CPDAnnot& annot, std::vector<AnnotHandle>& handles, HandlePage& page) override;

  // ---- tool ----
  using CVXFreeTextHandlerBase::AdjustCursor;
  using CVXFreeTextHandlerBase::DoClick;
  SXAtom GetToolType() override { return pdf_names::gFreeTextCallout.Get(); }
  bool AdjustCursor(VXPageView pageView, double x, double y) override;
  bool DoClick(const PagePointer& press) override;
  void Deactivate() override;

 private:
  void CreateCallout(const CreationPage& page, const DoublePoint& tip, const DoublePoint& centre);
  TwoClickAnnotCreator creator_;
};

}  // namespace vidadi
