#pragma once
// Numbers and booleans read from and written as texts, independent of the
// locale: a value read from a file or a script means the same everywhere.

#include <cstdint>
#include <string>
#include <string_view>

namespace vidadi {

/// Leading blanks, a sign and decimal digits, as atoi reads them; anything
/// else ends the number; no digits give 0. Beyond 32 bits it saturates.
std::int32_t ReadLeadingInt(std::string_view text);
/// Leading blanks and the longest decimal number, as atof reads it with a
/// "." point; no number gives 0.0.
double ReadLeadingDouble(std::string_view text);
/// True for "1" or "true" in any case.
bool ReadBoolText(std::string_view text);

/// "%d".
std::string IntText(std::int32_t n);
/// "%f": six decimals, "." as the point.
std::string DoubleText(double d);

}  // namespace vidadi
