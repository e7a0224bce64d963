#pragma once
// The plug-in's string resources, named by StringId and loaded by key from
// the current resource file's strings through the host.

#include <cstddef>
#include <cstdint>

#include "string_ids.h"
#include "verd_types.h"

namespace vidadi {

/// Fills the text with the string of that number; a null text is left
/// alone. Answers the number.
StringId LoadLocalizedStringInto(StringId id, SXText text);
/// Numbers outside the key table leave the text unchanged; an unused
/// number or a key without a string leaves it empty.
void LoadStringResourceByIndex(StringId id, SXText text);
/// Replaces the text with the string of a key (empty when there is none).
void LoadStringResourceByName(const char* key, SXText text);
/// The string in the viewer's encoding, cut to fit the buffer; null when
/// it is empty or the number is outside the key table.
char* LoadStringResourceIntoBuffer(StringId id, char* buffer, std::size_t size);
/// The same, always answering the buffer, empty when there is no string.
char* CopyLocalizedString(StringId id, char* buffer, std::size_t size);

}  // namespace vidadi
