#pragma once
// Texts of aggregate values as the script dialogs pass them on: UTF-8 for
// layout text, UTF-16 for toolkit items.

#include <string>

#include "core/agg/agg.h"
#include "string_ids.h"

namespace vidadi {

/// The value as text (converted in place), in UTF-8; "" for an empty value.
std::string AggUtf8(CAgg& value);
/// The same in UTF-16, in the machine's order.
std::u16string AggUnits(CAgg& value);
/// A text value of UTF-16 units.
CAgg AggOfUnits(const std::u16string& units);
/// A localized string in UTF-8.
std::string LocalizedUtf8(StringId id);

}  // namespace vidadi
