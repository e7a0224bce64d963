#pragma once
// What the Square and Circle creation tools draw and make: the shape while
// it is dragged out, the outline while an annotation is moved, and the
// properties of a newly dragged-out annotation. pd_square.h and pd_circle.h
// name these per subtype.

#include "appearance/borders/tool_style.h"
#include "core/agg/color_value.h"
#include "core/geometry/double_rect.h"
#include "model/impl/border_records.h"
#include "types/shapes/closed_shape_drawing.h"
#include "verd_types.h"

namespace vidadi {

class CAgg;
class CContentStreamWriter;

/// How a tool draws its shape: the tool's stored defaults, or the outline.
using ShapeToolStyle = ToolStyle;

/// The tool's defaults from the annotation factory (subtype as intent too).
ShapeToolStyle GetShapeToolDefaults(ClosedShape shape);
/// The thin blue outline without fill, scallops or dashes.
ShapeToolStyle OutlineStyle();
/// Draws in `rect` itself (not inset by half the line width); the writer
/// is not reset.
void DrawShapeWithStyle(ClosedShape shape, const ShapeToolStyle& style,
                        CContentStreamWriter& writer, const DoubleRect& rect);
void DrawClosedShapeOutline(ClosedShape shape, CContentStreamWriter& writer,
                            const DoubleRect& rect);
/// The dragged rectangle, normalised and clipped to the page, drawn with
/// the tool's defaults.
void DrawShapeCreationFeedback(ClosedShape shape, PDPage page, const DoublePoint& corner,
                               const DoublePoint& opposite, CContentStreamWriter& writer);
/// "rotate" := the page's rotation, "rect" := the dragged rectangle,
/// normalised and clipped to the page.
void MakeShapeProperties(PDPage page, const DoublePoint& corner, const DoublePoint& opposite,
                         CAgg& props);

/// Clips to the page box (bounds inclusive). Raises kErrBadIndex when the
/// rectangle lies wholly outside it.
void ClipRectToPageBox(PDPage page, DoubleRect& rect);

}  // namespace vidadi
