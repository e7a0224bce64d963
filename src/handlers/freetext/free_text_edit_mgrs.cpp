/*
 * Ends and follows the typing in FreeText annotations. Each EndEdit gives WriteBack two callbacks:
 * one completes the properties and works out the new box from the live text bounds, the old box
 * and the border width, the other tells the tool that the edit is over. The callout also moves its
 * box and line while the user types, and keeps its first geometry in original_ so that the
 * recorded change starts from there. The box arithmetic sits in free functions that touch no
 * annotation.
 */
#include "handlers/freetext/free_text_edit_mgrs.h"

#include <cmath>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/geometry/geometry_conversions.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"
#include "handlers/freetext/typewriter_font.h"
#include "handlers/freetext/vx_free_text_tool_base.h"
#include "model/pd_annot.h"
#include "model/props/property_names.h"
#include "types/freetext/callout_editing.h"
#include "types/freetext/callout_geometry.h"

namespace vidadi {

namespace {

DoubleRect Grown(DoubleRect box, double by) {
  box.left -= by;
  box.bottom -= by;
  box.right += by;
  box.top += by;
  return box;
}

DoubleRect OldRect(CPDAnnot& annot) {
  CAgg rect;
  annot.GetProperty(property_names::gRect.Get(), rect);
  return rect.AsDoubleRect();
}

}  // namespace

// With a border of 1, bounds 80 wide become 84. If the old box was 100 wide and keepsSize is set,
// the old left and right are taken together, so the box does not shift sideways. Height is judged
// separately and may still grow.
DoubleRect GrownTextBox(const DoubleRect& bounds, const DoubleRect& old, double borderWidth,
                        bool keepsSize) {
  DoubleRect box = Grown(bounds, 2 * borderWidth);
  if (!keepsSize) return box;
  if (box.right - box.left < old.right - old.left) {
    box.left = old.left;
    box.right = old.right;
  }
  if (box.top - box.bottom < old.top - old.bottom) {
    box.top = old.top;
    box.bottom = old.bottom;
  }
  return box;
}

DoubleRect GrownCalloutBox(const DoubleRect& bounds, const DoubleRect& old, double margin,
                           std::int32_t rotation) {
  DoubleRect box = Grown(bounds, margin);
  // Brings negative and large rotations into 0 to 359: -90 becomes 270, and 450 becomes 90.
  const int turn = ((rotation % 360) + 360) % 360;
  const bool across = turn == 90 || turn == 270;
  // The extent along the lines of text: the height when the text runs up or down the page, else
  // the width.
  const double kept = across ? old.top - old.bottom : old.right - old.left;
  const double now = across ? box.top - box.bottom : box.right - box.left;
  if (kept <= now) return box;
  // The side where the lines begin stays put and the opposite one moves out. At turn 0, a grown
  // box from 10 to 60 with an old width of 100 ends at 110; at turn 180 the right side stays and
  // the left moves.
  switch (turn) {
    case 0:
      box.right = box.left + kept;
      break;
    case 90:
      box.top = box.bottom + kept;
      break;
    case 180:
      box.left = box.right - kept;
      break;
    case 270:
      box.bottom = box.top - kept;
      break;
    default:
      RaiseHostError(kErrBadParameter, "the callout's box is grown on a side that does not exist");
  }
  return box;
}

CFreeTextEditMgrBase::CFreeTextEditMgrBase(CVXFreeTextToolBase& tool, CPDAnnot& annot,
                                           VXPageView pageView)
    : CVerdTextEditMgr(annot, pageView), tool_(tool) {}

// Measures the text in the running edit, so it has to be asked while the host still holds that
// edit; the EndEdit methods do so inside WriteBack's first callback.
DoubleRect CFreeTextEditMgrBase::TextBounds() const {
  FixedRect bounds{};
  gHost.textServices->GetEditTextBounds(hostEdit(), &bounds);
  DoubleRect out{};
  DoubleRectFromFixedRect(out, bounds);
  return out;
}

double CFreeTextEditMgrBase::BorderWidth() const {
  CAgg width;
  annot().GetProperty(property_names::gWidth.Get(), width);
  // An annotation without a width counts as having no border, which leaves its box ungrown. The
  // test comes before the conversion to a number.
  if (width.GetKind() == kAggEmpty) return 0;
  width.ConvertTo(kAggDouble);
  return width.AsDouble();
}

// Lifts the size of the first rich text span to the annotation's own text size. Props stay as they
// are when there is no span, the span has no size, or the size is not positive.
void CFreeTextEditMgrBase::AddFirstSpanSize(CAgg& props) {
  CAgg& spans = props.EntryByAtom(property_names::gRichContents.Get());
  if (spans.GetKind() != kAggArray || spans.AsArray().size() == 0) return;
  CAgg& first = spans.AsArray()[0];
  if (first.GetKind() != kAggStringDict || !first.HasEntryByName("textSize")) return;
  CAgg size(first.EntryByName("textSize"));
  size.ConvertTo(kAggDouble);
  if (size.AsDouble() > 0) props.EntryByAtom(property_names::gTextSize.Get()) = size;
}

void CFreeTextVerdTextEditMgr::EndEdit() {
  // Fetched up front, so the closing callback reaches the tool without going through this manager.
  CVXFreeTextToolBase& tool = ownerTool();
  WriteBack(
      [&](CAgg& props) {
        AddFirstSpanSize(props);
        const bool wrapped = (params().flags & kVerdEditWrap) != 0;
        const DoubleRect box = GrownTextBox(TextBounds(), OldRect(annot()), BorderWidth(), wrapped);
        props.EntryByAtom(property_names::gRect.Get()) = CAgg(FixedRectFromDoubleRect(box));
      },
      [&] { tool.EndTextEdit(); });
}

// Puts the callout back to original_ without recording it, then commits the final geometry as a
// recorded change. The geometry read in the callback is therefore the one from before typing, and
// its box sets the least length. The box is committed directly and does not travel in props.
void CFreeTextCalloutVerdTextEditMgr::EndEdit() {
  CVXFreeTextToolBase& tool = ownerTool();
  // The change is recorded from where the callout stood before typing.
  if (original_)
    WarnOfHostError("keep where the callout stood before typing", "", [&] {
      CommitCalloutGeometry(annot(), original_->line, original_->box, CalloutFit::kAsGiven,
                            AnnotChange::kStampDate);
    });
  WriteBack(
      [&](CAgg& props) {
        AddFirstSpanSize(props);
        CalloutGeometry geometry = GetCalloutProperties(annot());
        const DoubleRect box =
            GrownCalloutBox(TextBounds(), geometry.box, 2 * BorderWidth(), geometry.rotation);
        // The line's end and knee follow the box's new edges.
        CommitCalloutGeometry(annot(), geometry.line, box, CalloutFit::kRefit,
                              AnnotChange::kRecordAndStamp);
      },
      [&] { tool.EndTextEdit(); });
}

// Moves the line's end only at right angles to its edge, and the knee by the same amount. With the
// end on the left edge at x 100 and a new left of 90, both shift by -10 and keep their y. When the
// end lies on no edge, the line comes back unchanged with refit set.
CalloutLine FollowBoxEdge(const CalloutLine& line, const DoubleRect& oldBox,
                          const DoubleRect& newBox, bool& refit) {
  CalloutLine moved = line;
  refit = false;
  double dx = 0;
  double dy = 0;
  switch (EdgeOfPoint(line.end, oldBox)) {
    case kBottomEdge:
      dy = newBox.bottom - line.end.y;
      break;
    case kLeftEdge:
      dx = newBox.left - line.end.x;
      break;
    case kRightEdge:
      dx = newBox.right - line.end.x;
      break;
    case kTopEdge:
      dy = newBox.top - line.end.y;
      break;
    case kNoEdge:
      refit = true;
      return moved;
  }
  moved.end.Offset(dx, dy);
  moved.knee.Offset(dx, dy);
  return moved;
}

void CFreeTextCalloutVerdTextEditMgr::OnTextBoundsChanged() {
  if (hostEdit() == nullptr) return;
  const CalloutGeometry geometry = GetCalloutProperties(annot());
  if (!original_) original_ = geometry;
  // Measured against the box from before typing, not the current one: a box 100 wide that grew to
  // 150 returns to 100 when the text is deleted. The line below is compared with geometry.box
  // instead, since that is the box it now touches.
  const DoubleRect box =
      GrownCalloutBox(TextBounds(), original_->box, 2 * BorderWidth(), geometry.rotation);
  bool refit = false;
  const CalloutLine line = FollowBoxEdge(geometry.line, geometry.box, box, refit);
  // Shown as typed; the edit's end records the change once.
  CommitCalloutGeometry(annot(), line, box, refit ? CalloutFit::kRefit : CalloutFit::kAsGiven,
                        AnnotChange::kStampDate);
  // The cached form shows the old box and line, so EditForm has to make it anew.
  editFormMade_ = false;
}

ZilObj CFreeTextCalloutVerdTextEditMgr::EditForm() {
  if (!editFormMade_) {
    CAgg rect;
    annot().GetProperty(property_names::gRect.Get(), rect);
    editForm_ = annot().MakeAppearanceForm(rect.AsFixedRect(), false);
    // Set only after the form is made, so a failure leaves the next call to try again.
    editFormMade_ = true;
  }
  return editForm_;
}

// Differs from the text box in two ways: the saved font is written too, unless TypewriterSavedFont
// answers kNullAtom, and the old size is never kept.
void CFreeTextCTTVerdTextEditMgr::EndEdit() {
  CVXFreeTextToolBase& tool = ownerTool();
  WriteBack(
      [&](CAgg& props) {
        AddFirstSpanSize(props);
        // Saved in the font it was typed in.
        if (const SXAtom font = TypewriterSavedFont(); font != kNullAtom)
          props.EntryByAtom(property_names::gTextFont.Get()) = CAgg(font);
        // No wrap width: the box is the text's, growing and shrinking with it.
        const DoubleRect box = GrownTextBox(TextBounds(), OldRect(annot()), BorderWidth(), false);
        props.EntryByAtom(property_names::gRect.Get()) = CAgg(FixedRectFromDoubleRect(box));
      },
      [&] { tool.EndTextEdit(); });
}

}  // namespace vidadi
