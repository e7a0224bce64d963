#pragma once
// The busy state of long operations (the wait cursor) and the tick count,
// as VerdView serves them.

#include <cstdint>

namespace verdant::desktop {

void SetBusy(bool busy);
std::uint32_t TickCount();
/// How many begins are waiting for their end.
int BusyDepth();

}  // namespace verdant::desktop
