#pragma once
// How large an FDF file may be read. It is read whole into memory and its
// objects then take several times that: a comment file of 100,000 comments
// is some tens of megabytes. The number "FDFLimitMB" in the preference
// section "Comments" allows more (or less); 128 when none is set.

#include <cstddef>
#include <cstdint>
#include <string>

namespace verdant {

inline constexpr std::int32_t kDefaultFdfLimitMB = 128;

/// The limit in bytes, as the preferences now say.
std::size_t FdfLimitBytes();
/// Why the file at `path` is refused under `limit`, naming the preference.
std::string FdfTooLarge(const std::string& path, std::size_t limit);

}  // namespace verdant
