#pragma once
// Errors the plug-in raises with its own reason.

#include <cstdint>
#include <string>

namespace vidadi {

/// Raises a host error of that code and keeps why it was raised (which key,
/// which object) for HostErrorText to answer while that error is handled;
/// the next frame opened or error raised forgets it. The host is given the
/// reason too, so its alert for the error shows it. Never returns.
[[noreturn]] void RaiseHostErrorWithDetail(std::int32_t code, std::string detail);

}  // namespace vidadi
