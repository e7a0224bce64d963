#pragma once
// The characters of a span as UTF-16 code units.

#include <string>
#include <string_view>

#include "core/agg/agg.h"
#include "core/text/text_string.h"

namespace vidadi {

/// The units of a record after converting it to UTF-16 in place.
std::u16string UnitsOfText(TextString* text);
/// A span's "text" entry, converted to UTF-16 in place; empty when absent.
std::u16string SpanText(CAgg& attributes);
/// Stores the units as the span's "text" entry (a UTF-16 record).
void SetSpanText(CAgg& attributes, std::u16string_view units);
/// A new UTF-16 record of the units (the caller's).
CTextStringPtr TextOfUnits(std::u16string_view units);

}  // namespace vidadi
