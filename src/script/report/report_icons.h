#pragma once
// Pictures a report draws: objects of the script class "Icon" (a form or
// image of some document), copied into the report's document and scaled
// to a unit square for the builder.

#include <cstdint>
#include <optional>

#include "qshft_table.h"
#include "verd_geometry.h"
#include "verd_types.h"

namespace vidadi {

struct ReportImage {
  ZilObj object;
  std::int32_t width = 0;  // whole points
  std::int32_t height = 0;
};

/// The matrix that maps the box onto the unit square; none for a box whose
/// width or height rounds to less than one point (it has nothing to scale).
std::optional<FixedMatrix> UnitSquareMatrix(const FixedRect& box);

/// The icon's picture in `target`; none for another object or an icon
/// whose box is empty.
std::optional<ReportImage> ImageOfIcon(ZilDoc target, QSHFTObject icon);

}  // namespace vidadi
