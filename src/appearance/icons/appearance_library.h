#pragma once
// A document's library of appearance forms: the name tree under "AP" of
// the document's name dictionary, from a key to a form XObject. Forms kept
// there are saved with the document and found again by later runs. A key
// is the caller's text, "-", the interface's three-letter language code,
// "-" and a number (a rotation), held as UTF-16BE text with its mark.

#include <cstdint>
#include <string>

#include "verd_types.h"

namespace vidadi {

struct TextString;

namespace appearance_library {

/// The stored key for a caller's key and number, in `language` (its first
/// three characters) or, when null, the interface's language.
std::string ComposeKey(const TextString* key, std::int32_t number, const char* language = nullptr);
/// The form stored under the key, or the null object (also without a
/// document, a library, or when the entry is no stream).
ZilObj Find(PDDoc doc, const TextString* key, std::int32_t number, const char* language = nullptr);
/// Stores the form under the key (the null object removes the entry) and
/// answers what was stored: a form of another document, or a direct one, is
/// copied into the document first. Without a document nothing is stored.
ZilObj Store(PDDoc doc, const TextString* key, ZilObj form, std::int32_t number,
             const char* language = nullptr);

}  // namespace appearance_library
}  // namespace vidadi
