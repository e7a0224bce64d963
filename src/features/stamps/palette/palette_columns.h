#pragma once
// How many stamp pictures fit side by side in the palette's list.

#include <cstdint>

namespace vidadi {

/// Cells are as wide as the first picture and 10 pixels of room (206 when
/// it has no width yet). A row that would be at least three-quarters full
/// with one more cell takes it; there is always one column.
std::int32_t PaletteColumns(std::int32_t listWidth, std::int32_t firstCellWidth);

}  // namespace vidadi
