#pragma once
// CVXFreeText: the text box (a FreeText without a callout or typewriter
// intent) as handler and tool. A click makes a box of standard width
// hanging from the point, a drag a box of the dragged size, and typing
// begins at once. The multiplexing FreeText handler forwards to it.

#include <cstdint>

#include "core/objects/pdf_names.h"
#include "handlers/freetext/vx_free_text_handler_base.h"
#include "handlers/tools/one_click_creator.h"

namespace vidadi {

class CVXFreeText : public CVXFreeTextHandlerBase {
 public:
  static constexpr const char* kIconName = "A_TextBoxDyn_Lg_N.bundle";
  /// The length of a clicked box along its lines.
  static constexpr double kClickedBoxLength = 108;

  /// Registers the tool record; the host reaches the handler through the
  /// multiplexer.
  CVXFreeText();

  // ---- handler ----
  const char* IconName() override { return kIconName; }
  void GetTypeText(CPDAnnot& annot, CHostText& out) override;
  /// The shared operations, and: redraw ends an edit of it, open types in it.
  bool CanPerformOperation(PDAnnot annot, VXPageView pageView, std::int16_t operation,
                           void* data) override;
  bool PerformOperation(PDAnnot annot, VXPageView pageView, std::int16_t operation,
                        void* data) override;

  // ---- tool ----
  using CVXFreeTextHandlerBase::DoClick;
  SXAtom GetToolType() override { return pdf_names::gFreeText.Get(); }
  bool DoClick(const PagePointer& press) override;

  /// The box of a click at a page point on a page turned by `rotation`,
  /// `depth` deep across its lines.
  static DoubleRect ClickedBox(const DoublePoint& point, double depth, std::int32_t rotation);

 private:
  void CreateAtPoint(const CreationPage& page, const DoublePoint& point);
  void CreateInRect(const CreationPage& page, const DoubleRect& rect);
  OneClickAnnotCreator creator_;
};

}  // namespace vidadi
