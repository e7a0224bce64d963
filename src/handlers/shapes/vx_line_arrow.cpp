/*
 * Sets up the arrow tool under its intent, then registers it.
 */
#include "handlers/shapes/vx_line_arrow.h"

namespace vidadi {

CVXLineArrow::CVXLineArrow() : CVXLineToolBase("LineArrow") { Register(); }

}  // namespace vidadi
