#pragma once
// The rich text conversion operations of the "CoreTool" table (contracts in
// coretool_table.h).

#include <cstddef>
#include <cstdint>

#include "verd_types.h"

namespace verdant::text_layout {

SXCabinet StyleFromCSS(const char16_t* css, std::size_t count);
void RichTextFromText(SXText text, SXCabinet spans, SXCabinet style);
SXText PlainTextOfRichText(SXCabinet spans);
SXText RichTextToMarkup(SXCabinet spans, SXCabinet style, std::uint32_t flags);

}  // namespace verdant::text_layout
