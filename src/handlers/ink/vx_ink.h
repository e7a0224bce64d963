#pragma once
// CVXInk: the "Ink" comment's handler and the pencil that draws it, in one
// object; CVXEraseInk: the eraser, a tool only. While the pencil is in use,
// holding a key of the erase bits erases instead.

#include "core/host/host_names.h"
#include "core/objects/pdf_names.h"
#include "handlers/ink/vx_ink_tool_base.h"
#include "handlers/shapes/near_shape_handler.h"

namespace vidadi {

class CVXInk : public CVXNearShapeHandler, public CVXInkToolBase {
 public:
  static constexpr const char* kIconName = "A_PencilDyn_Lg_N.bundle";
  static constexpr std::uint8_t kHandlerFlags = 0xC6;
  /// Modifier bits (VerdView.ModifierKeys) under which the pencil erases.
  static constexpr std::int16_t kEraseModifiers = 0x28;

  /// Registers the handler record, then the tool.
  CVXInk();

  // ---- both: "Ink" names the handler and the tool ----
  SXAtom GetType() override { return pdf_names::gInk.Get(); }

  // ---- handler ----
  std::uint8_t GetHandlerFlags() override { return kHandlerFlags; }
  const char* IconName() override { return kIconName; }
  StringId DisplayNameId() override { return IDS_INK_UINAME; }
  bool KeepsAspectRatio() override { return true; }
  void GetTypeText(CPDAnnot& annot, CHostText& out) override;
  /// The corners only: a drawing is scaled, never stretched by one side.
  void BuildHandles(CPDAnnot& annot, std::vector<AnnotHandle>& handles, HandlePage& page) override;

  // ---- tool ----
  using CVXInkToolBase::DoClick;
  using CVXNearShapeHandler::AdjustCursor;
  using CVXNearShapeHandler::DoClick;
  /// While a stroke would join the last comment, the pen cursor at once.
  bool AdjustCursor(VXPageView pageView, double x, double y) override;
  SXAtom GetAnnotType() override { return pdf_names::gInk.Get(); }
  bool IsErasing() override;

  // ---- the observer of both halves ----
  void OnWillDelete(CPDAnnot* annot) override;
};

class CVXEraseInk : public CVXInkToolBase {
 public:
  /// Registers the tool.
  CVXEraseInk();

  SXAtom GetType() override { return host_names::gEraseInk.Get(); }
  /// It makes no comments.
  SXAtom GetAnnotType() override { return kNullAtom; }
  bool IsErasing() override { return true; }
};

}  // namespace vidadi
