#pragma once
// VerdView's "page grid": the grid that dragged points may snap to.

#include "verd_geometry.h"
#include "verd_types.h"

namespace verdant {

/// The spacing and the offset of the grid, in points.
struct PageGrid {
  double width = 72;
  double height = 72;
  double offsetX = 0;
  double offsetY = 0;
};

/// The grid the preferences describe.
PageGrid GridFromPrefs();

/// The crossing nearest to (x, y) of a grid whose origin is (originX, originY).
void SnapToGrid(const PageGrid& grid, double originX, double originY, double& x, double& y);

/// VerdView.SnapPointToGrid.
void SnapPointToGrid(PDPage page, FixedPoint* point);

}  // namespace verdant
