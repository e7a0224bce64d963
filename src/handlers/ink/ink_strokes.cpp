/*
 * Converts between a "gestures" value and plain vectors of points, and cuts single segments out of
 * those vectors. Entries that are not arrays are skipped, so a value of another kind gives no
 * strokes.
 */
#include "handlers/ink/ink_strokes.h"

#include <iterator>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"

namespace vidadi {

InkStrokes StrokesOf(CAgg& gestures) {
  InkStrokes strokes;
  if (gestures.GetKind() != kAggArray) return strokes;
  for (CAgg& stroke : gestures.AsArray()) {
    if (stroke.GetKind() != kAggArray) continue;
    InkStroke points;
    for (CAgg& point : stroke.AsArray()) points.push_back(point.AsFixedPoint());
    strokes.push_back(std::move(points));
  }
  return strokes;
}

CAgg GesturesOf(const InkStrokes& strokes) {
  CAgg gestures;
  CAggArray& list = gestures.AsArray();
  for (const InkStroke& stroke : strokes) {
    CAgg points;
    CAggArray& items = points.AsArray();
    for (const FixedPoint& point : stroke) items.PushBack(CAgg(point));
    list.PushBack(std::move(points));
  }
  return gestures;
}

void CutSegment(InkStrokes& strokes, std::size_t index, std::size_t k) {
  InkStroke& stroke = strokes[index];
  const std::size_t n = stroke.size();
  if (k == 0 || k >= n) return;
  // Tested before `k == 1` because a two-point stroke meets both conditions: here its leftover
  // point goes with the stroke, whereas the other branch would keep it.
  if (k == n - 1) {
    stroke.pop_back();
    if (stroke.size() < 2) strokes.erase(strokes.begin() + static_cast<std::ptrdiff_t>(index));
    return;
  }
  if (k == 1) {
    stroke.erase(stroke.begin());
    return;
  }
  // With points 0 to 4 and k = 2, the tail 2, 3, 4 is copied before the resize leaves 0, 1.
  InkStroke tail(stroke.begin() + static_cast<std::ptrdiff_t>(k), stroke.end());
  stroke.resize(k);
  strokes.insert(strokes.begin() + static_cast<std::ptrdiff_t>(index), std::move(tail));
}

}  // namespace vidadi
