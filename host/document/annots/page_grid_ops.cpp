#include "host/document/annots/page_grid_ops.h"

#include <algorithm>
#include <cmath>

#include "host/document/annots/annot_ops.h"
#include "host/runtime/core/host_errors.h"
#include "host/runtime/prefs/pref_ops.h"

namespace verdant {

namespace {

constexpr const char* kSection = "Originals";
constexpr double kDefaultSpacing = 72;  // an inch

/// A spacing of 0 or less (or none at all) would put every point anywhere.
double Spacing(const char* key) {
  const double value = prefs::GetPrefDouble(kSection, key, kDefaultSpacing);
  return std::isfinite(value) && value > 0 ? value : kDefaultSpacing;
}

double Offset(const char* key) {
  const double value = prefs::GetPrefDouble(kSection, key, 0);
  return std::isfinite(value) ? value : 0;
}

double Nearest(double value, double origin, double spacing) {
  return origin + std::round((value - origin) / spacing) * spacing;
}

}  // namespace

PageGrid GridFromPrefs() {
  return {Spacing("GridWidth"), Spacing("GridHeight"), Offset("GridOffsetX"),
          Offset("GridOffsetY")};
}

void SnapToGrid(const PageGrid& grid, double originX, double originY, double& x, double& y) {
  x = Nearest(x, originX + grid.offsetX, grid.width);
  y = Nearest(y, originY + grid.offsetY, grid.height);
}

void SnapPointToGrid(PDPage page, FixedPoint* point) {
  GuardHostOp("VerdView.SnapPointToGrid", [&] {
    if (point == nullptr) RaiseError(kErrBadParameter, "VerdView.SnapPointToGrid: no point");
    FixedRect box{};
    pdmodel::GetPageBox(page, &box);
    const double left = std::min(box.left.ToDouble(), box.right.ToDouble());
    const double bottom = std::min(box.bottom.ToDouble(), box.top.ToDouble());
    double x = point->x.ToDouble();
    double y = point->y.ToDouble();
    SnapToGrid(GridFromPrefs(), left, bottom, x, y);
    point->x = Fixed::FromDouble(x);
    point->y = Fixed::FromDouble(y);
  });
}

}  // namespace verdant
