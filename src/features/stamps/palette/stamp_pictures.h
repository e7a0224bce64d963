#pragma once
// Pictures of stamps for menus: the stamp's look fitted into a box of
// pixels on white, made once per stamp name and kept while the process
// runs (a dynamic stamp shows who and when as of its first picture).

#include <cstdint>

#include "verd_icons.h"
#include "verd_types.h"

namespace vidadi {

class CStamp;

/// The picture, or null when the stamp cannot be drawn.
VerdIcon StampPicture(CStamp& stamp);

}  // namespace vidadi
