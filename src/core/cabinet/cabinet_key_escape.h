#pragma once
// Escaping that turns any text into a safe file name or cabinet key: letters
// and digits stay, every other character becomes "_" and four hexadecimal
// digits, an empty text becomes "_sSs_".

#include "core/text/text_string.h"

namespace vidadi {

/// A new single-byte record. A UTF-16 record is escaped by its 16-bit units,
/// a single-byte one by its bytes; other kinds first take the kind that fits.
TextString* EscapeCabinetKey(const TextString* text);

/// Decodes an escaped key into `out`. "_sSs_" leaves `out` as it is; a text
/// without "_" is copied unchanged. A decoded character above 0xFF makes the
/// result UTF-16, so keys in any script come back as they went in.
void UnescapeCabinetKey(const TextString* text, TextString* out);

}  // namespace vidadi
