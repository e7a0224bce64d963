#pragma once
// The frame drawn while comments are turned: thin and blue.

#include "core/geometry/double_point.h"

namespace vidadi {

class CContentStreamWriter;

/// Strokes the closed frame through the corners, given in QuadPoints order.
/// The model's outline painter (set by the start-up sequence).
void StrokeRotateOutline(CContentStreamWriter& writer, const DoublePoint (&corners)[4]);

}  // namespace vidadi
