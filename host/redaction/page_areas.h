#pragma once
// The areas of one page, indexed so that a question about a small box looks
// at the few areas near it, however many the page has.

#include <vector>

#include "host/redaction/area_geometry.h"

namespace verdant::redaction {

class PageAreas {
 public:
  explicit PageAreas(std::vector<Polygon> areas);

  const std::vector<Polygon>& all() const { return areas_; }
  bool empty() const { return areas_.empty(); }
  /// The areas whose bounds overlap the box (each once).
  std::vector<const Polygon*> Near(const Box& box) const;
  /// True when a convex polygon shares more than `fraction` of its own area
  /// with an area (a polygon without area: when its centre is inside one).
  bool CoversPart(const Polygon& shape, double fraction) const;
  /// True when the polygon overlaps an area at all.
  bool Touches(const Polygon& shape) const;
  /// True when a segment passes within `margin` of an area.
  bool NearSegment(Point from, Point to, double margin) const;

 private:
  static constexpr int kCells = 32;
  int CellX(double x) const;
  int CellY(double y) const;

  std::vector<Polygon> areas_;
  std::vector<Box> bounds_;
  Box extent_;
  std::vector<std::vector<int>> cells_;
};

}  // namespace verdant::redaction
