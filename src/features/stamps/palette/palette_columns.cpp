/*
 * Works out the list's column count from two widths, with no state of its own.
 */
#include "features/stamps/palette/palette_columns.h"

#include <algorithm>

namespace vidadi {

namespace {
constexpr std::int32_t kCellRoom = 10;
constexpr std::int32_t kDefaultCell = 206;
}  // namespace

std::int32_t PaletteColumns(std::int32_t listWidth, std::int32_t firstCellWidth) {
  const std::int32_t cell = firstCellWidth > 0 ? firstCellWidth + kCellRoom : kDefaultCell;
  const double ratio = static_cast<double>(std::max(listWidth, 0)) / cell;
  auto columns = static_cast<std::int32_t>(ratio);
  // With 202-pixel cells, 560 pixels give 2.77 and so 3 columns; 280 give 1.39 and stay at 1.
  if (ratio - columns >= 0.75) ++columns;
  return std::max(columns, 1);
}

}  // namespace vidadi
