#pragma once
// The CSS of rich text markup: the declarations of a "style" attribute.

#include <string_view>

#include "host/document/richtext/rich_span.h"

namespace verdant::rich_contents {

/// Applies the declarations it knows to the style; others, and values it
/// cannot read, leave the style as it was.
void ApplyCss(std::string_view css, RichSpanStyle& style);

}  // namespace verdant::rich_contents
