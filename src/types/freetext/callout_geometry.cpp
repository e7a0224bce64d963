/*
 * Decides whether a callout's line keeps clear of its box and, where it does not, chooses new
 * points or a new place for the box. IsCalloutValid is the test the rest builds on: FitCallout
 * keeps or replaces end and knee against a fixed box, while RelocateCalloutBox moves the box
 * beside the start and then fits the line to it. Separate helpers shift a box onto the page and
 * size one around a line of text.
 */
#include "types/freetext/callout_geometry.h"

#include <array>
#include <cmath>

#include "core/host/host_error.h"

namespace vidadi {

namespace {

/// The turn (counter-clockwise degrees) that brings an edge to the left.
int TurnToLeft(CalloutEdge edge) {
  // For example, the top edge faces (0, 1), which a turn by 90 makes (-1, 0), the left.
  switch (edge) {
    case kBottomEdge:
      return 270;
    case kRightEdge:
      return 180;
    case kTopEdge:
      return 90;
    default:
      return 0;
  }
}

struct Candidate {
  DoublePoint end;
  DoublePoint knee;
  DoublePoint tested;  // the end moved outwards, tested against the grown box
};

bool CandidateValid(const Candidate& c, const DoublePoint& start, const DoubleRect& grown) {
  return IsCalloutValid(c.tested, c.knee, start, grown);
}

/// Of two candidates the one whose knee is nearer the start; ties to `second`.
const Candidate& Nearer(const Candidate& first, const Candidate& second, const DoublePoint& start) {
  return first.knee.DistanceTo(start) < second.knee.DistanceTo(start) ? first : second;
}

/// Picks from a pair (`first` loses ties): true when either is valid.
bool PickFromPair(const Candidate& first, const Candidate& second, const DoublePoint& start,
                  const DoubleRect& grown, const Candidate*& chosen) {
  const bool firstValid = CandidateValid(first, start, grown);
  const bool secondValid = CandidateValid(second, start, grown);
  if (firstValid && secondValid) {
    chosen = &Nearer(first, second, start);
  } else if (firstValid || secondValid) {
    chosen = firstValid ? &first : &second;
  } else {
    return false;
  }
  return true;
}

// DoubleRect takes its sides in the order bottom, left, right, top.
DoubleRect BoxOfSize(double left, double bottom, double width, double height) {
  return DoubleRect{bottom, left, left + width, bottom + height};
}

}  // namespace

CalloutEdge EdgeOfPoint(const DoublePoint& p, const DoubleRect& r) {
  const bool withinX = r.left <= p.x && p.x <= r.right;
  const bool withinY = r.bottom <= p.y && p.y <= r.top;
  // The order settles corners: the lower left one counts as bottom, the upper right one as right.
  // The extent along an edge has no tolerance.
  if (std::abs(p.y - r.bottom) < kEdgeTolerance && withinX) return kBottomEdge;
  if (std::abs(p.x - r.left) < kEdgeTolerance && withinY) return kLeftEdge;
  if (std::abs(p.x - r.right) < kEdgeTolerance && withinY) return kRightEdge;
  if (std::abs(p.y - r.top) < kEdgeTolerance && withinX) return kTopEdge;
  return kNoEdge;
}

bool IsCalloutValid(const DoublePoint& end, const DoublePoint& knee, const DoublePoint& start,
                    const DoubleRect& box) {
  if (end == start || knee == start) return false;
  const CalloutEdge edge = EdgeOfPoint(end, box);
  if (edge == kNoEdge) return false;
  // In a frame where the end's edge is the box's left one.
  const int turn = TurnToLeft(edge);
  const DoublePoint e = RotateDoublePoint(end, turn);
  const DoublePoint k = RotateDoublePoint(knee, turn);
  const DoublePoint s = RotateDoublePoint(start, turn);
  DoubleRect r = box;
  r.Normalize().Rotate(turn);
  if (k.y != e.y || k.x > e.x) return false;
  const double length = e.x - k.x;
  // A knee on the end point gives the line no direction off the box.
  if (length <= 0) return false;
  // A start that does not reach the edge's line cannot make the line cross the box. Beyond it, the
  // line from the knee has to pass outside the two near corners. With a box from (100, 100) to
  // (200, 150), end (100, 125) and knee (80, 125), the upper corner is seen at about 51 degrees: a
  // start at (150, 200) lies at 47 and fails, one at (150, 300) at 68 and passes.
  const double dx = s.x - k.x;
  if (length > dx) return true;
  const double direction = std::atan2(s.y - k.y, dx);
  return direction < std::atan2(r.bottom - k.y, length) ||
         direction > std::atan2(r.top - k.y, length);
}

bool FitCallout(DoublePoint& end, DoublePoint& knee, bool refit, const DoublePoint& start,
                const DoubleRect& box) {
  if (!refit) {
    DoublePoint snapped = end;
    switch (EdgeOfPoint(end, box)) {
      case kBottomEdge:
        snapped.y = box.bottom;
        break;
      case kLeftEdge:
        snapped.x = box.left;
        break;
      case kRightEdge:
        snapped.x = box.right;
        break;
      case kTopEdge:
        snapped.y = box.top;
        break;
      // A point on no edge stays as it is and fails the check below, so new points are chosen.
      case kNoEdge:
        break;
    }
    DoublePoint movedKnee = knee;
    movedKnee.Offset(snapped.x - end.x, snapped.y - end.y);
    if (IsCalloutValid(snapped, movedKnee, start, box)) {
      end = snapped;
      knee = movedKnee;
      return true;
    }
  }
  const DoublePoint c = box.GetCenter();
  DoubleRect grown = box;
  // The tested ends lie on the edges of this grown box, so a valid line clears the real one by a
  // margin. kKneeDistance has to exceed kTestDistance, or the knee is not outside and no candidate
  // passes.
  grown.Outset(kTestDistance, kTestDistance);
  const Candidate left{
      {box.left, c.y}, {box.left - kKneeDistance, c.y}, {box.left - kTestDistance, c.y}};
  const Candidate right{
      {box.right, c.y}, {box.right + kKneeDistance, c.y}, {box.right + kTestDistance, c.y}};
  const Candidate bottom{
      {c.x, box.bottom}, {c.x, box.bottom - kKneeDistance}, {c.x, box.bottom - kTestDistance}};
  const Candidate top{
      {c.x, box.top}, {c.x, box.top + kKneeDistance}, {c.x, box.top + kTestDistance}};
  const Candidate* chosen = nullptr;
  // Bottom and top are tried only when left and right both fail, even if their knees are nearer.
  const bool found = PickFromPair(left, right, start, grown, chosen) ||
                     PickFromPair(bottom, top, start, grown, chosen);
  // With no valid side, end and knee are still set, and the result is false.
  if (!found) chosen = &Nearer(left, right, start);
  end = chosen->end;
  knee = chosen->knee;
  return found;
}

void RelocateCalloutBox(DoublePoint& end, DoublePoint& knee, const DoubleRect& pageBox,
                        const DoublePoint& start, DoubleRect& box) {
  if (IsCalloutValid(end, knee, start, box)) return;
  const double width = box.GetWidth(), height = box.GetHeight();
  const double gap = kRelocationDistance;
  // Numbered like the edges the end would lie on: above, right, left, below.
  const std::array<DoubleRect, 4> candidates{
      BoxOfSize(box.left, start.y + gap, width, height),
      BoxOfSize(start.x + gap, box.bottom, width, height),
      BoxOfSize(start.x - gap - width, box.bottom, width, height),
      BoxOfSize(box.left, start.y - gap - height, width, height),
  };
  // Minus the distance from the start to the box's far side, so the least value is the longest
  // reach. A box 100 wide and 40 high gives -(40 + gap) above and below and -(100 + gap) beside;
  // on a tie the lower index stays, here the right.
  const auto measure = [&](std::size_t i) {
    const DoubleRect& r = candidates[i];
    switch (i) {
      case 0:
        return start.y - r.top;
      case 1:
        return start.x - r.right;
      case 2:
        return r.left - start.x;
      default:
        return r.bottom - start.y;
    }
  };
  const auto onPage = [&](std::size_t i) { return pageBox.Contains(candidates[i]); };
  const int edge = EdgeOfPoint(end, box);
  std::size_t chosen = candidates.size();
  // This index needs the edges bottom, left, right, top to be numbered 1 to 4. The side the end
  // already uses is kept if that place is on the page.
  if (edge != kNoEdge && onPage(static_cast<std::size_t>(edge - 1))) {
    chosen = static_cast<std::size_t>(edge - 1);
  } else {
    const auto least = [&](bool pageOnly) {
      std::size_t best = candidates.size();
      for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (pageOnly && !onPage(i)) continue;
        if (best == candidates.size() || measure(i) < measure(best)) best = i;
      }
      return best;
    };
    chosen = least(true);
    if (chosen == candidates.size()) chosen = least(false);
  }
  box = candidates[chosen];
  FitCallout(end, knee, true, start, box);
}

void MoveRectIntoPage(const DoubleRect& page, DoubleRect& box) {
  if (page.Contains(box)) return;
  // One side per axis is corrected: on a page from 0 to 612, a box from 580 to 680 moves by -68. A
  // box wider than the page still overhangs.
  if (page.left > box.left)
    box.OffsetX(page.left - box.left);
  else if (page.right < box.right)
    box.OffsetX(page.right - box.right);
  if (page.bottom > box.bottom)
    box.OffsetY(page.bottom - box.bottom);
  else if (page.top < box.top)
    box.OffsetY(page.top - box.top);
}

DoubleRect TypewriterBox(const DoublePoint& p, const LineMetrics& m, int pageRotation) {
  const double a = m.ascent, b = m.descent, c = m.lineExtent;
  // With p at (100, 200), ascent 9, descent 3 and extent 50, the box spans x 100 to 150 and y 197
  // to 209 unturned, and x 91 to 103 and y 200 to 250 at 90. Other values, such as 360 or -90,
  // raise an error.
  switch (pageRotation) {
    case 0:
      return DoubleRect{p.y - b, p.x, p.x + c, p.y + a};
    case 90:
      return DoubleRect{p.y, p.x - a, p.x + b, p.y + c};
    case 180:
      return DoubleRect{p.y - a, p.x - c, p.x, p.y + b};
    case 270:
      return DoubleRect{p.y - c, p.x - b, p.x + a, p.y};
    default:
      RaiseHostError(kErrBadParameter, "the page is turned by a quarter that does not exist");
  }
}

}  // namespace vidadi
