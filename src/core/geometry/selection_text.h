#pragma once
// Gathering the text of a text selection from the chunks of UTF-16 that the
// host's enumeration hands over.

#include <cstdint>

#include "core/text/text_string.h"

namespace vidadi {

/// Empties the text into the UTF-16 kind, ready for chunks.
void BeginSelectionText(TextString* text);
/// Appends a chunk of UTF-16BE bytes (without mark); answers true to go on.
bool AppendTextChunk(TextString* text, const char* bytes, std::int32_t byteCount);
/// Ends the text: every "\r\n" becomes "\r" (a lone "\n" stays).
void FinishSelectionText(TextString* text);

}  // namespace vidadi
