#pragma once
// The report a Guarded gives where the user asked for the work.

#include <cstdint>

#include "core/host/host_tables.h"

namespace vidadi {

/// Shows the error through the host: over the front window, or on standard
/// error in a run without one. A cancel is not shown. Main thread only.
inline void ReportToUser(std::int32_t code) { gHost.verdViewUI->ReportErrorCode(code); }

}  // namespace vidadi
