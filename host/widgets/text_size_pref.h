#pragma once
// The text size of the comments list, kept with the host's preferences.

#include <cstdint>

namespace verdant::widgets {

/// 0 small, 1 medium (the default), 2 large.
std::int32_t GetAnnotFontSize();
/// Raises kErrBadParameter outside 0 to 2.
void SetAnnotFontSize(std::int32_t size);

}  // namespace verdant::widgets
