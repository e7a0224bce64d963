#include "annot_icons.h"

namespace vidadi {

// This host makes no icons from files or image resources yet: every lookup
// answers "no icon", which the info record, the status icons and the
// review-state icons treat as an icon that is not there.

VerdIcon CachedIconNamed(const char* /*name*/) { return nullptr; }

VerdIcon IconFromResource(std::int16_t /*id*/) { return nullptr; }

}  // namespace vidadi
