#pragma once
// CVXFreeTextCTT: the typewriter (a FreeText of typed text with no border,
// no fill and no fixed width) as handler and tool. A click puts the caret
// where the text begins; the box always fits the text.

#include <cstdint>

#include "core/objects/pdf_names.h"
#include "handlers/freetext/vx_free_text_handler_base.h"

namespace vidadi {

class CVXFreeTextCTT : public CVXFreeTextHandlerBase {
 public:
  static constexpr const char* kIconName = "A_TypeWriter_Lg_N.png";
  /// Where the text's baseline starts from the click, in device pixels.
  static constexpr double kBaselineRight = 2;
  static constexpr double kBaselineDown = 12;

  CVXFreeTextCTT();

  // ---- handler ----
  const char* IconName() override { return kIconName; }
  void GetTypeText(CPDAnnot& annot, CHostText& out) override;
  /// The text's own rectangle: no room for status icons.
  void GetViewBBox(VXPageView pageView, PDAnnot annot, DeviceRect& out) override;

  // ---- tool ----
  using CVXFreeTextHandlerBase::DoClick;
  /// The intent as the PDF standard spells it.
  SXAtom GetToolType() override { return pdf_names::gFreeTextTypeWriter.Get(); }
  bool DoClick(const PagePointer& press) override;

 protected:
  bool WrapsLines() override { return false; }
};

}  // namespace vidadi
