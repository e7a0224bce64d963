#pragma once
// How the host's text operations fail.

#include <cstdint>
#include <string>

namespace verdant {

/// Raises a host error from a text operation; never returns.
[[noreturn]] void RaiseTextError(std::int32_t code, std::string detail);

}  // namespace verdant
