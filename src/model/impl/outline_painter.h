#pragma once
// Who strokes a comment's frame while it is being turned. The content-stream
// writer sits above the model, so the start-up sequence sets the painter here
// and takes it away at shutdown.

#include "core/geometry/double_point.h"

namespace vidadi {

class CContentStreamWriter;

/// Strokes the closed frame through `corners`, given in QuadPoints order
/// (upper left, upper right, lower left, lower right). Main thread; may raise.
using OutlinePainter = void (*)(CContentStreamWriter& writer, const DoublePoint (&corners)[4]);

/// Sets the painter; null takes it away.
void SetOutlinePainter(OutlinePainter painter);
/// Strokes with the painter; raises kErrGeneral while there is none.
void PaintOutline(CContentStreamWriter& writer, const DoublePoint (&corners)[4]);

}  // namespace vidadi
