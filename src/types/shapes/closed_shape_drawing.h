#pragma once
// The path of a Square or Circle annotation, plain or cloudy, written and
// painted into a content stream. Shared by the appearance and the tools.

#include "model/impl/border_records.h"
#include "verd_geometry.h"

namespace vidadi {

class CContentStreamWriter;

enum class ClosedShape { kSquare, kCircle };

/// Scallop radius of an ellipse's cloud, relative to the spacing.
inline constexpr double kEllipseCloudFactor = 0.6;

/// Writes the shape in `box` and paints it (fill and stroke as the writer's
/// colours allow). The circle's scallop count is measured on `measured`'s
/// ellipse; its cloud is drawn only when that count is above 1. Errors of
/// unusable geometry pass on.
void DrawClosedShape(CContentStreamWriter& writer, ClosedShape shape, const BorderEffectRec& effect,
                     Fixed lineWidth, const FixedRect& box, const FixedRect& measured);

}  // namespace vidadi
