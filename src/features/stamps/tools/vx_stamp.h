#pragma once
// CVXStamp: the Stamp comment in the viewer, as its annotation handler and
// the "Stamp" tool in one object. A click places the current stamp of the
// catalogue at its natural size, a drag over the rectangle dragged; on a
// turned page the stamp is turned with it, so that it reads upright. With
// Control or Meta held and a picture on the clipboard, the picture is
// placed as the stamp instead. Until the click, a half-transparent picture
// of the current stamp follows the pointer over the pages.

#include <cstdint>

#include "core/objects/pdf_names.h"
#include "features/stamps/tools/stamp_ghost.h"
#include "handlers/tools/one_click_creator.h"
#include "handlers/tools/vx_annot_tool.h"
#include "handlers/viewer/annot/vx_annot_annot_handler.h"
#include "verd_tool_record.h"

namespace vidadi {

class CVXStamp : public CVXAnnotAnnotHandler, public CVXAnnotTool {
 public:
  static constexpr const char* kIconName = "A_StampDyn_Lg_N.bundle";

  /// Registers the handler record and then the tool record.
  CVXStamp();

  // ---- both: the subtype "Stamp" names the handler and the tool ----
  SXAtom GetType() override { return pdf_names::gStamp.Get(); }

  // ---- handler ----
  StringId DisplayNameId() override { return IDS_STAMP_UINAME; }
  const char* IconName() override { return kIconName; }
  void GetTypeText(CPDAnnot& annot, CHostText& out) override;

  // ---- tool ----
  using CVXAnnotAnnotHandler::AdjustCursor;
  using CVXAnnotAnnotHandler::DoClick;
  bool AdjustCursor(VXPageView pageView, double x, double y) override;
  bool DoClick(const PagePointer& press) override;
  SXAtom GetAnnotType() override { return pdf_names::gStamp.Get(); }
  void Activate(bool persistent) override;
  void Deactivate() override;
  /// The pointer left the view: the picture goes with it.
  void ToolNotice(std::uintptr_t word) override;

  /// Places the current stamp over the rectangle (page space; a rectangle
  /// without area places it at its natural size about that point). Answers
  /// the new comment, or null.
  CPDAnnot* Place(VXDoc doc, std::int32_t page, const DoubleRect& rect);

  /// The picture that follows the pointer.
  StampGhost& ghost() { return ghost_; }

  /// The modifier bits that place the clipboard's picture.
  static constexpr std::int16_t kClipboardModifiers = kVerdModifierControl | kVerdModifierMeta;

 private:
  OneClickAnnotCreator creator_;
  StampGhost ghost_;
  bool fromClipboard_ = false;  // for the placement under way
};

}  // namespace vidadi
