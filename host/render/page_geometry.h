#pragma once
// Where each page's picture sits and how page space maps to the window,
// in doubles: device coordinates never pass through 16 bits or 16.16.

#include <array>
#include <vector>

#include "verd_types.h"

namespace verdant {

/// A page's visible box (its crop box, in default user space) and turn.
struct PageBox {
  double left = 0;
  double bottom = 0;
  double width = 612;
  double height = 792;
  int rotation = 0;  // 0, 90, 180 or 270, clockwise

  bool turned() const { return rotation == 90 || rotation == 270; }
  /// The size as shown, in points.
  double shownWidth() const { return turned() ? height : width; }
  double shownHeight() const { return turned() ? width : height; }
};

/// The boxes of every page of a document, read from the model; a box that
/// cannot be read is a US Letter page.
std::vector<PageBox> ReadPageBoxes(PDDoc doc);

/// An affine map x' = a x + c y + e, y' = b x + d y + f.
struct Affine {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
  std::array<double, 2> Map(double x, double y) const {
    return {a * x + c * y + e, b * x + d * y + f};
  }
  Affine Inverted() const;
};

/// Page space to the picture of the page at `pixelsPerPoint`, whose top
/// left corner is at (originX, originY) in device space, y down.
Affine PageToDevice(const PageBox& box, double pixelsPerPoint, double originX, double originY);

}  // namespace verdant
