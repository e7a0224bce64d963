#pragma once
// Windows code pages as ICU's converters define them.

#include <array>
#include <cstdint>

namespace verdant {

/// The Unicode value of each byte of a Windows code page, 0 where it defines
/// none. Raises kErrBadParameter for a code page ICU does not know.
std::array<std::uint16_t, 256> CodePageUnicodes(std::int32_t codePage);

}  // namespace verdant
