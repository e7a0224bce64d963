#pragma once
// CVXLine: the "Line" comment in the viewer, as its annotation handler and
// the Line tool in one object. A line is hit only near its stroke; when
// selected it shows a handle at each end and, on a dimension line, one at
// each end of the line between the leader lines. Arrows (the intent
// "LineArrow") are lines too, handled here and made by CVXLineArrow.

#include <cstdint>
#include <memory>
#include <vector>

#include "handlers/freetext/verd_text_edit_mgr.h"
#include "handlers/shapes/near_shape_handler.h"
#include "handlers/shapes/vx_line_tool_base.h"

namespace vidadi {

/// Whether a dimension line's text has a label before its measurement.
bool HasDimensionLabel(CPDAnnot& line);

class CVXLine : public CVXNearShapeHandler, public CVXLineToolBase {
 public:
  static constexpr const char* kIconName = "A_LineDyn_Lg_N.bundle";
  static constexpr const char* kArrowIconName = "A_ArrowDyn_Lg_N.bundle";

  /// Registers the handler record and then the tool record.
  CVXLine();

  // ---- both: "Line" names the subtype and the tool ----
  SXAtom GetType() override { return CVXLineToolBase::GetAnnotType(); }

  // ---- handler ----
  StringId DisplayNameId() override { return IDS_LINE_UINAME; }
  const char* IconName() override { return kIconName; }
  std::uint8_t GetHandlerFlags() override { return kLineHandlerFlags; }
  void GetTypeText(CPDAnnot& annot, CHostText& out) override;
  /// An arrow shows the arrow's icon.
  VerdIcon GetAnnotIcon(PDAnnot annot, std::int32_t size) override;
  /// A line showing its text as a caption shows no icon for having text.
  std::uint32_t GetStatusFlags(PDAnnot annot, VXPageView pageView, std::uint32_t mask) override;
  void BuildHandles(CPDAnnot& annot, std::vector<AnnotHandle>& handles, HandlePage& page) override;
  void MoveAnnot(CPDAnnot& annot, std::int32_t page, double dx, double dy) override;
  /// An end handle moves that end; a leader handle changes the leader length.
  void MoveHandle(CPDAnnot& annot, VXPageView pageView, const FixedPoint& from,
                  const FixedPoint& to) override;
  void DrawHandleDragPreview(CPDAnnot& annot, const FixedPoint& from, CContentStreamWriter& writer,
                             const FixedPoint& to) override;
  /// Dragged ends keep to 45-degree steps with Shift; a dimension line's
  /// may keep to the axes instead (the measuring preference "UseOrtho").
  std::int32_t GetHandleSnapMode(CPDAnnot& annot) override;
  /// The shared click; a double click on a line that shows its caption
  /// types the caption where clicked.
  bool DoClick(PDAnnot annot, VXPageView pageView, const VerdClickRecord* click) override;
  /// With a caption shown, opening types it, and undo, redo and the end of
  /// typing reach the caption being typed.
  bool CanPerformOperation(PDAnnot annot, VXPageView pageView, std::int16_t operation,
                           void* data) override;
  bool PerformOperation(PDAnnot annot, VXPageView pageView, std::int16_t operation,
                        void* data) override;
  /// Flip Line; on a dimension line also its label and caption placement.
  void AddContextMenuItems(CPDAnnot& annot, bool popupMenu, VXPageView pageView,
                           VerdMenu menu) override;

  // ---- tool ----
  using CVXAnnotAnnotHandler::AdjustCursor;
  bool AdjustCursor(VXPageView pageView, double x, double y) override {
    return CVXLineToolBase::AdjustCursor(pageView, x, y);
  }
  bool DoClick(const PagePointer& press) override { return CVXLineToolBase::DoClick(press); }
  bool DefaultSticky() override { return true; }

 private:
  static constexpr std::uint8_t kLineHandlerFlags = 0xC6;

  std::unique_ptr<CVerdTextEditMgr> captionEditor_;  // while a caption is typed
};

}  // namespace vidadi
