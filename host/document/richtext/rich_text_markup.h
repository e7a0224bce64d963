#pragma once
// Rich text as the XHTML markup that PDF keeps in an annotation's "RC": a
// <body> of <p> paragraphs holding styled <span>s.

#include <optional>
#include <string>

#include "host/document/richtext/rich_span.h"

namespace verdant::rich_contents {

/// The markup of the spans: one <p> per line, one <span> per styled piece.
/// A line that ends in LF or CR LF keeps them, as character references, at
/// the end of its paragraph, so that the text reads back exactly. Characters
/// that XML cannot carry are left out of the markup only.
std::u16string WriteRichTextMarkup(const RichSpans& spans);

/// The spans of markup from any writer: unknown elements and attributes are
/// ignored, <br/> and paragraph breaks become CR, except where the paragraph's
/// text ends in a line end already. Nothing when the markup is not well-formed
/// XML.
std::optional<RichSpans> ReadRichTextMarkup(const std::u16string& markup);

}  // namespace verdant::rich_contents
