#pragma once
// Shows the error a callback caught to the user, as the host shows errors.

#include <cstdint>

namespace vidadi {

/// Reports a host error code caught at a callback's edge; 0 shows nothing.
void ReportErrorToUser(std::int32_t code);

}  // namespace vidadi
