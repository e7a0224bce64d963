#pragma once
// Text records to and from the UTF-8 bytes that XML is read and written in.

#include <cstddef>
#include <string>

#include "core/text/text_string.h"

namespace vidadi {

/// A new record of UTF-8 bytes (through a host text); no bytes give an empty
/// single-byte record.
CTextStringPtr TextFromUtf8(const char* bytes, std::size_t length);
CTextStringPtr TextFromUtf8(const std::string& bytes);

/// The characters of a record of any kind as UTF-8; null gives "".
std::string Utf8Of(const TextString* text);

}  // namespace vidadi
