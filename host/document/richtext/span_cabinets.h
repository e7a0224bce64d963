#pragma once
// Spans to and from the cabinets the plug-in hands over: an array cabinet
// ("0", "1", ...) of span cabinets keyed "text", "fontFamily", "textSize",
// "fontWeight", "fontStyle", "fontStretch", "textColor", "underline",
// "strikethrough", "superscript", "subscript", "alignment", "endParagraph".

#include <string>

#include "host/document/richtext/rich_span.h"
#include "verd_types.h"

namespace verdant::rich_contents {

/// The spans of a cabinet; a span that is not a cabinet raises
/// kErrBadParameter naming `where`. Null reads as no span.
RichSpans SpansOfCabinet(SXCabinet spans, const std::string& where);

/// One span cabinet's span, and a new span cabinet (the caller's) of a span.
RichSpan SpanOfCabinet(SXCabinet span);
SXCabinet CabinetOfSpan(const RichSpan& span);
/// Puts the style's keys (those it sets) into a cabinet, replacing any there.
void PutSpanStyle(SXCabinet cabinet, const RichSpanStyle& style);

/// A new cabinet (the caller's) of the spans; a span whose text ends a
/// paragraph carries "endParagraph".
SXCabinet CabinetOfSpans(const RichSpans& spans);

}  // namespace verdant::rich_contents
