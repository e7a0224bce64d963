#pragma once
// The eraser: while the button is down, every segment of an Ink comment's
// strokes that the pointer comes near is cut away, with a white line over
// it for feedback. Nothing is written until the button comes up; Escape
// throws every cut away. Comments left without a stroke are deleted.

#include <optional>
#include <vector>

#include "handlers/ink/ink_strokes.h"
#include "handlers/viewer/pointer_track.h"
#include "verd_geometry.h"
#include "verd_types.h"

namespace vidadi {

class CPDAnnot;

/// One Ink comment taking part in an erase, with its strokes as cut so far.
struct EraseTarget {
  CPDAnnot* annot = nullptr;
  Fixed width;     // "width"
  FixedRect rect;  // "rect"
  InkStrokes strokes;
  bool changed = false;
};

/// A segment cut away, and the pen width of its comment.
struct ErasedSegment {
  FixedPoint from;
  FixedPoint to;
  Fixed width;
};

/// One pass at the page point: in the first target whose rectangle, grown
/// by `tolerance`, holds the point strictly inside, the first segment that
/// lies closer than half the pen width plus `tolerance` is cut away. The
/// segment cut, or none.
std::optional<ErasedSegment> ErasePassAt(std::vector<EraseTarget>& targets, const FixedPoint& at,
                                         Fixed tolerance);

/// The Ink comments of the page that the user may change, in page order.
std::vector<EraseTarget> CollectEraseTargets(PDDoc doc, std::int32_t page);

/// Begins the erase from a press over a page; the page view's events take
/// it on. Once the button comes up, what it cut is written as one undo
/// step; `owner` may end it early (PointerTrack), writing nothing.
void StartEraser(const PagePointer& press, const void* owner);

}  // namespace vidadi
