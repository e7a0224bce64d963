#pragma once
// Styles for layout from what the plug-in hands over: the attribute record,
// and spans over its defaults.

#include "host/document/richtext/rich_span.h"
#include "host/text/layout/shaping/styled_text.h"
#include "verd_text_services_table.h"

namespace verdant::text_layout {

/// The record's style; raises kErrBadParameter for a null record, naming
/// `operation`.
TextStyle StyleOfAttributes(const VerdTextAttributes* attributes, const char* operation);

/// A span's style: what the span sets, the base for the rest.
TextStyle StyleOfSpan(const rich_contents::RichSpanStyle& span, const TextStyle& base);

/// The spans as text for layout.
StyledText TextOfSpans(const rich_contents::RichSpans& spans, const TextStyle& base);

}  // namespace verdant::text_layout
