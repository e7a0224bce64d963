#pragma once
// The pixels of an icon's normal picture as a stream, for scripts that draw
// icons themselves.

#include <cstdint>

#include "verd_icons.h"

namespace verdant {

/// VerdView.IconPixelStream (see verd_view_table.h).
SXStream IconPixelStream(VerdIcon icon, std::int32_t* outWidth, std::int32_t* outHeight);

}  // namespace verdant
