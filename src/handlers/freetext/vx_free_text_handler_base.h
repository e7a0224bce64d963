#pragma once
// What the three FreeText handlers (text box, callout, typewriter) share
// as handlers: a double click types into the comment, the comment being
// typed in draws nothing of its own (the editor shows its text) and has no
// menu, and it takes no replies. Each is its kind's tool as well.

#include <cstdint>
#include <vector>

#include "core/objects/pdf_names.h"
#include "handlers/freetext/vx_free_text_tool_base.h"
#include "handlers/viewer/annot/vx_annot_annot_handler.h"

namespace vidadi {

/// The handler's side: its type is the subtype.
class CVXFreeTextHandlerPart : public CVXAnnotAnnotHandler {
 public:
  SXAtom GetType() final { return pdf_names::gFreeText.Get(); }
};

/// The tool's side: its type names the kind it makes.
class CVXFreeTextToolPart : public CVXFreeTextToolBase {
 public:
  using CVXFreeTextToolBase::CVXFreeTextToolBase;
  SXAtom GetType() final { return GetToolType(); }
  virtual SXAtom GetToolType() = 0;
};

class CVXFreeTextHandlerBase : public CVXFreeTextHandlerPart, public CVXFreeTextToolPart {
 public:
  explicit CVXFreeTextHandlerBase(VerdCursorId cursor);

  StringId DisplayNameId() override { return IDS_FREETEXT_UINAME; }

  // ---- handler ----
  using CVXFreeTextToolBase::AdjustCursor;
  using CVXFreeTextToolBase::DoClick;
  /// The shared click; the second press of a double click types into it.
  bool DoClick(PDAnnot annot, VXPageView pageView, const VerdClickRecord* click) override;
  /// No menu for the comment being typed in.
  bool DoRightClick(PDAnnot annot, VXPageView pageView, const VerdClickRecord* click) override;
  void DrawDecorations(PDAnnot annot, VXPageView pageView, VerdDrawPort port,
                       std::uintptr_t word) override;
  bool GetDrawAppearance(PDAnnot annot, std::uintptr_t first, std::uintptr_t second,
                         ZilObj& outForm, ZilObj& outOverlay) override;
  bool AccessibleAction(CPDAnnot& annot, CHostText& text) override;
  bool AccessibleLabel(CPDAnnot& annot, CHostText& text) override;
  /// Its text, or that it has none.
  bool AccessibleDetail(CPDAnnot& annot, CHostText& text) override;
  bool ShowsHoverInfo() override { return false; }
  bool CanReply() override { return false; }
  /// Corners and edge midpoints, no rotation handle.
  void BuildHandles(CPDAnnot& annot, std::vector<AnnotHandle>& handles, HandlePage& page) override;

  /// Types into the comment with its own kind's lines, the caret at a
  /// device point.
  void EditAt(VXPageView pageView, CPDAnnot& annot, double x, double y);

 protected:
  /// Whether lines break at the box's width (all but the typewriter).
  virtual bool WrapsLines() { return true; }
};

}  // namespace vidadi
