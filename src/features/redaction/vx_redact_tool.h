#pragma once
// CVXRedactTool: the tool that marks text and areas of a page for
// redaction. Over text a press selects text as the pointer moves and the
// lines selected become marks; elsewhere a drag (or a click and a second
// click) spans a rectangle and what of it lies on the page becomes a mark.
// Shift held always marks text, Alt held always an area, where a double
// click marks the comment or the image or form under the pointer. New
// marks take the stored look of redaction marks.

#include <cstdint>
#include <vector>

#include "core/objects/pdf_names.h"
#include "handlers/tools/two_click_creator.h"
#include "handlers/tools/vx_annot_tool.h"
#include "verd_tool_record.h"

namespace vidadi {

class CVXRedactTool : public CVXAnnotTool {
 public:
  /// Sides of this size or less (page units) make no mark.
  static constexpr double kMinSide = 1.0;
  static constexpr std::int16_t kTextModeKey = kVerdModifierShift;
  static constexpr std::int16_t kAreaModeKey = kVerdModifierAlt;
  /// Held on a single click: the text selection grows to the point.
  static constexpr std::int16_t kExtendKey = kVerdModifierMeta;

  /// Registers the tool record.
  CVXRedactTool();

  SXAtom GetType() override { return pdf_names::gRedact.Get(); }
  SXAtom GetAnnotType() override { return pdf_names::gRedact.Get(); }
  bool AdjustCursor(VXPageView pageView, double x, double y) override;
  bool DoClick(const PagePointer& press) override;

  /// Marks the part of the rectangle (page space) that lies in the page's
  /// box; nothing when that part is empty. Answers the mark, or null.
  CPDAnnot* MarkArea(VXDoc doc, const FixedRect& rect, std::int32_t page);
  /// A mark of the page with these quads (none: the rectangle is the area)
  /// and this rectangle, as one step for undo.
  CPDAnnot* MarkShape(VXDoc doc, std::int32_t page, const std::vector<FixedQuad>& quads,
                      const FixedRect& rect);

 private:
  /// Whether a press at the point with these keys held marks text (else
  /// an area).
  static bool TextMode(VXPageView pageView, double x, double y, std::int16_t held);
  void Complete(const CreationPage& page, const DoublePoint& start, const DoublePoint& end);
  TwoClickAnnotCreator creator_;
  // Where and when the area creation began: a second click there, soon
  // enough, is a double click.
  DoublePoint pressed_;
  std::uint64_t pressedMs_ = 0;  // the press's time stamp
};

/// The properties a new mark starts from: type, page and the look kept in
/// the stored defaults of redaction marks.
void FillNewRedactionMark(NewAnnot& mark);

}  // namespace vidadi
