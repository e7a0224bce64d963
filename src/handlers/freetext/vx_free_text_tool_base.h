#pragma once
// CVXFreeTextToolBase: what the three FreeText tools (text box, callout,
// typewriter) share: starting to type a FreeText's text on the page, with
// the editor kind its intent wants, and owning that edit until it ends.

#include <cstdint>
#include <memory>

#include "core/geometry/double_rect.h"
#include "handlers/tools/vx_annot_tool.h"
#include "verd_cursors.h"
#include "verd_geometry.h"

namespace vidadi {

class CAgg;
class CVerdTextEditMgr;

class CVXFreeTextToolBase : public CVXAnnotTool {
 public:
  explicit CVXFreeTextToolBase(VerdCursorId cursor);
  /// An edit still open is closed without being written back.
  ~CVXFreeTextToolBase() override;

  /// The tool's cursor, unless the host set one for the point.
  bool AdjustCursor(VXPageView pageView, double x, double y) override;
  /// Ends the edit in progress, which writes it back.
  void Deactivate() override;
  SXAtom GetAnnotType() override;

  /// Starts typing the FreeText's text in its box `rect` (page space),
  /// lines broken at the box's width when `wrap`, the caret at a device
  /// point. Nothing for a comment that may not be changed; a host error
  /// while the editor starts leaves no edit and travels on.
  void BeginTextEdit(VXPageView pageView, CPDAnnot& annot, const DoubleRect& rect, bool wrap,
                     double caretX, double caretY);
  /// The edit is over: destroys its manager.
  void EndTextEdit();
  CVerdTextEditMgr* editMgr() const { return editMgr_.get(); }

  /// A click of a FreeText tool before anything is made: it opens the
  /// FreeText under it, or ends the edit in progress (and, unless the tool
  /// stays, does nothing more). Answers whether the click is used up;
  /// `outCreate` tells whether a new FreeText should be made at it.
  bool HandleToolClick(const PagePointer& press, bool& outCreate);
  /// Makes the FreeText of the record (its properties completed with its box
  /// and rotation) and starts typing in it.
  CPDAnnot* CreateAndEdit(VXPageView pageView, NewAnnot& annot, const DoubleRect& rect,
                          std::int32_t rotation, bool wrap);

 private:
  VerdCursorId cursor_;
  std::unique_ptr<CVerdTextEditMgr> editMgr_;
};

}  // namespace vidadi
