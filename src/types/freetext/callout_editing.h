#pragma once
// What the FreeText tools call to read, preview and commit a callout's
// geometry while the user drags its points, its box or the whole callout.

#include <cstdint>

#include "model/annot_change.h"
#include "types/freetext/callout_geometry.h"
#include "types/freetext/callout_line.h"
#include "verd_types.h"

namespace vidadi {

class CAgg;
class CContentStreamWriter;
class CPDAnnot;

struct CalloutGeometry {
  CalloutLine line;
  DoubleRect box;
  std::int32_t rotation = 0;
};

/// The `callout`, `rect` and `rotate` properties. A `callout` of other than
/// four or six numbers raises kErrBadIndex.
CalloutGeometry GetCalloutProperties(CPDAnnot& annot);
/// The edge of the box the line ends on; kNoEdge without a usable line.
CalloutEdge GetCalloutEndEdge(CPDAnnot& annot);

/// The geometry after dragging `grabbed` to `to`: the start point moves
/// freely, the knee only square to the box edge, the box centre moves the
/// box (and the line is fitted again); any other point changes nothing.
CalloutGeometry DraggedCallout(const CalloutGeometry& geometry, const DoublePoint& grabbed,
                               const DoublePoint& to);
void DrawCalloutDragFeedback(CPDAnnot& annot, const DoublePoint& grabbed,
                             CContentStreamWriter& writer, const DoublePoint& to);
void DragCalloutPoint(CPDAnnot& annot, const DoublePoint& grabbed, const DoublePoint& to);
/// Moves line and box by the offset, onto another page when `page` differs.
void MoveCallout(CPDAnnot& annot, std::int32_t page, double dx, double dy);
/// Whether a box the callout's line would cross is moved beside its start.
enum class CalloutFit { kAsGiven, kRefit };
/// Fits the box as asked, then sets `callout` and `rect` with that change
/// (kRecordAndStamp: an undo step; kStampDate: shown only).
void CommitCalloutGeometry(CPDAnnot& annot, const CalloutLine& line, const DoubleRect& box,
                           CalloutFit fit, AnnotChange change);

/// `rotate` of the page and `rect` moved onto the page.
void MakeRectPropertiesOnPage(PDPage page, CAgg& props, const DoubleRect& rect);
DoubleRect PageBoxOf(PDPage page);

}  // namespace vidadi
