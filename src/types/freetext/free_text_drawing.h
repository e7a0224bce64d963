#pragma once
// Drawing a FreeText's box and callout line into a content stream, for its
// appearance and for the tools' previews and drag feedback.

#include "appearance/borders/tool_style.h"
#include "core/geometry/double_rect.h"
#include "types/freetext/callout_line.h"
#include "verd_types.h"

namespace vidadi {

class CContentStreamWriter;

/// The box's border (its outer edge on the box) and fill, plain or cloudy.
/// Nothing without a border width and a fill.
void DrawFreeTextBox(CContentStreamWriter& writer, const ToolStyle& style, const DoubleRect& box);

/// The callout line from its start (where `ending` is drawn) past the knee
/// to the end on the box, then the box.
void DrawFreeTextCallout(CContentStreamWriter& writer, const ToolStyle& style, SXAtom ending,
                         const CalloutLine& line, const DoubleRect& box);

/// The thin blue outline of a callout being dragged.
void DrawCalloutFeedback(CContentStreamWriter& writer, SXAtom ending, const CalloutLine& line,
                         const DoubleRect& box);

/// The thin blue outline of a box being dragged.
void DrawBoxFeedback(CContentStreamWriter& writer, const DoubleRect& box);

/// Whether the ending's shape reaches past its point, so that the line
/// must stop short of it by the line width.
bool LineEndingPullsBack(SXAtom ending);

}  // namespace vidadi
