#pragma once
// The page object at a point: the topmost image or form a page draws there,
// for marking it for redaction by a double click.

#include <cstdint>

#include "coretool_table.h"

namespace verdant::redaction {

/// CoreTool.PageObjectAtPoint (see coretool_table.h).
ZilObj PageObjectAtPoint(PDPage page, double x, double y, std::uint32_t flags, FixedRect* outBox);

}  // namespace verdant::redaction
