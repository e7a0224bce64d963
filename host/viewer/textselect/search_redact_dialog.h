#pragma once
// The window that asks what to search for and mark for redaction: a
// phrase or several words, whole words only and matching case.

#include <cstddef>
#include <cstdint>

#include "verd_types.h"

namespace verdant::textselect {

bool AskSearchRedact(VXDoc doc, char* outText, std::size_t capacity, std::uint32_t* outOptions);

}  // namespace verdant::textselect
