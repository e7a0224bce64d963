/*
 * Turns a line's two defining points and its leader values into the drawn line and the ends of its
 * leader lines, by shifting the points along the line's normal.
 */
#include "types/line/line_geometry.h"

#include <cmath>

namespace vidadi {

double LeaderSide(double leaderLength) { return leaderLength < 0 ? -1.0 : 1.0; }

LineGeometry ComputeLineGeometry(const DoublePoint& start, const DoublePoint& end,
                                 const LineLeaders& leaders) {
  LineGeometry g;
  // Each point starts on its defining point, so the early return below still gives a usable
  // geometry.
  g.start = g.movedStart = g.startFar = g.startNear = start;
  g.end = g.movedEnd = g.endFar = g.endNear = end;
  const double length = std::hypot(end.x - start.x, end.y - start.y);
  const bool anyLeader = leaders.length != 0 || leaders.extension != 0 || leaders.offset != 0;
  // A line without length has no normal to stand leaders on.
  if (!anyLeader || length == 0) return g;
  const double side = LeaderSide(leaders.length);
  // From (0, 0) to (100, 0) the normal is (0, 1). Length 20, extension 5 and offset 3 put the
  // start's moved point at y 23, far at 28 and near at 3; length -20 gives -23, -28 and -3.
  const DoublePoint n{(start.y - end.y) / length, -(start.x - end.x) / length};
  const double shift = leaders.length + side * leaders.offset;
  const double beyond = side * leaders.extension;
  const auto along = [&](const DoublePoint& p, double d) {
    return DoublePoint{p.x + d * n.x, p.y + d * n.y};
  };
  g.movedStart = along(start, shift);
  g.movedEnd = along(end, shift);
  g.startFar = along(g.movedStart, beyond);
  g.endFar = along(g.movedEnd, beyond);
  g.startNear = along(g.movedStart, -leaders.length);
  g.endNear = along(g.movedEnd, -leaders.length);
  // An offset alone moves the line but raises no leaders.
  g.hasLeaders = leaders.length != 0 || leaders.extension != 0;
  return g;
}

}  // namespace vidadi
