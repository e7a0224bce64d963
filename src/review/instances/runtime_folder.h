#pragma once
// The program's private folder in the user's runtime folder, where the
// sockets between two running copies live: $XDG_RUNTIME_DIR/verdant, else
// /tmp/verdant-UID. Made 0700 when missing; refused when it is not a
// folder of this user.

#include <string>

namespace vidadi {

/// The folder's path, or empty (with `why`) when it cannot be used.
std::string PrivateRuntimeFolder(std::string& why);

}  // namespace vidadi
