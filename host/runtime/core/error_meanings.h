#pragma once
// What an error code means, in words a user can read, for errors a plug-in
// raises by code alone.

#include <cstdint>
#include <string>

namespace verdant {

/// The meaning of a known code ("the disk or quota is full"); for another
/// code "error 0x…".
std::string ErrorCodeMeaning(std::int32_t code);

}  // namespace verdant
