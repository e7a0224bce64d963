/*
 * Compares two date records by walking a table of member pointers, whose order is the order of
 * significance.
 */
#include "model/sort/date_order.h"

#include <array>

namespace vidadi {

std::int32_t CompareVidadIortPositions(const DateTimeRec& a, const DateTimeRec& b) {
  using Field = std::int16_t DateTimeRec::*;
  static constexpr std::array<Field, 7> kOrder{
      &DateTimeRec::year,   &DateTimeRec::month,  &DateTimeRec::day,         &DateTimeRec::hour,
      &DateTimeRec::minute, &DateTimeRec::second, &DateTimeRec::millisecond,
  };
  for (const Field field : kOrder) {
    // Fields are 16 bits wide, so the 32-bit difference cannot overflow: 32767 - (-32768) is
    // 65535.
    const std::int32_t difference = std::int32_t{a.*field} - std::int32_t{b.*field};
    if (difference != 0) return difference;
  }
  return 0;
}

}  // namespace vidadi
