/*
 * Answers geometric questions about a fixed set of polygons. The constructor enters each polygon's
 * index in every grid cell its bounds span; Near collects the indices from the cells under a box
 * and filters them by bounds. The costlier exact tests in CoversPart and NearSegment then run only
 * on what Near returns. Near hands out pointers into the object's own list, so they must not
 * outlive it.
 */
#include "host/redaction/page_areas.h"

#include <algorithm>
#include <cmath>

namespace verdant::redaction {

namespace {

// Overlap thinner than this, in points, is only touching.
constexpr double kTouching = 1e-3;

}  // namespace

PageAreas::PageAreas(std::vector<Polygon> areas)
    : areas_(std::move(areas)), cells_(kCells * kCells) {
  extent_ = Box{0, 0, 0, 0};
  bool first = true;
  for (const Polygon& area : areas_) {
    const Box box = BoundsOf(area);
    bounds_.push_back(box);
    // The first box replaces the zero box, which would otherwise stretch the extent to the origin.
    if (first) extent_ = box;
    first = false;
    extent_ = Box{std::min(extent_.left, box.left), std::min(extent_.bottom, box.bottom),
                  std::max(extent_.right, box.right), std::max(extent_.top, box.top)};
  }
  for (int i = 0; i < static_cast<int>(areas_.size()); ++i) {
    const Box& box = bounds_[i];
    for (int y = CellY(box.bottom); y <= CellY(box.top); ++y) {
      for (int x = CellX(box.left); x <= CellX(box.right); ++x) cells_[y * kCells + x].push_back(i);
    }
  }
}

int PageAreas::CellX(double x) const {
  const double width = extent_.right - extent_.left;
  // An extent without width has a single column; this also avoids dividing by zero.
  if (!(width > 0)) return 0;
  // With an extent from 100 to 420, x = 110 falls in cell 1, and x = 420 computes to 32 and is
  // clamped to 31.
  return std::clamp(static_cast<int>((x - extent_.left) / width * kCells), 0, kCells - 1);
}

int PageAreas::CellY(double y) const {
  const double height = extent_.top - extent_.bottom;
  if (!(height > 0)) return 0;
  return std::clamp(static_cast<int>((y - extent_.bottom) / height * kCells), 0, kCells - 1);
}

std::vector<const Polygon*> PageAreas::Near(const Box& box) const {
  std::vector<const Polygon*> near;
  // Without this, the clamping would send a box outside the extent to the border cells.
  if (areas_.empty() || box.right < extent_.left || box.left > extent_.right ||
      box.top < extent_.bottom || box.bottom > extent_.top) {
    return near;
  }
  std::vector<int> found;
  for (int y = CellY(box.bottom); y <= CellY(box.top); ++y) {
    for (int x = CellX(box.left); x <= CellX(box.right); ++x) {
      for (const int i : cells_[y * kCells + x]) {
        const Box& b = bounds_[i];
        if (b.left <= box.right && box.left <= b.right && b.bottom <= box.top &&
            box.bottom <= b.top) {
          found.push_back(i);
        }
      }
    }
  }
  // An area spanning several cells is found once in each. Sorting brings the repeats together and
  // restores the order in which the areas were given.
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  for (const int i : found) near.push_back(&areas_[i]);
  return near;
}

bool PageAreas::CoversPart(const Polygon& shape, double fraction) const {
  const double own = AreaOf(shape);
  const Box box = BoundsOf(shape);
  for (const Polygon* area : Near(box)) {
    // A line or point has no area to share a fraction of, so its centre decides.
    if (own <= kTouching * kTouching) {
      const Point centre{(box.left + box.right) / 2, (box.bottom + box.top) / 2};
      if (Contains(*area, centre)) return true;
      continue;
    }
    const double shared = AreaOf(Clipped(shape, *area));
    // Each area is measured alone; shares are not added up. The second test matters when the
    // fraction is 0, where a sliver along a common edge would otherwise count.
    if (shared > fraction * own && shared > kTouching * kTouching) return true;
  }
  return false;
}

bool PageAreas::Touches(const Polygon& shape) const { return CoversPart(shape, 0.0); }

bool PageAreas::NearSegment(Point from, Point to, double margin) const {
  // Widened by the margin so that Near cannot drop an area that lies within reach of the segment.
  const Box box{std::min(from.x, to.x) - margin, std::min(from.y, to.y) - margin,
                std::max(from.x, to.x) + margin, std::max(from.y, to.y) + margin};
  for (const Polygon* area : Near(box)) {
    if (Distance(from, to, *area) <= margin) return true;
  }
  return false;
}

}  // namespace verdant::redaction
