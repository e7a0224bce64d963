#pragma once
// Comment texts from UTF-8, as the host's page text and typed keys come.

#include <string>
#include <string_view>

#include "core/text/text_string.h"

namespace vidadi {

/// A UTF-16 text record of UTF-8 bytes (a malformed byte stands for
/// itself); each line break "\n" becomes a carriage return, as comments
/// keep their lines.
CTextStringPtr CommentTextFromUtf8(std::string_view text);

/// The UTF-16 units of UTF-8 bytes, in the machine's order; every byte
/// counts (a NUL too) and a malformed byte stands for itself.
std::u16string Utf16OfUtf8Bytes(std::string_view text);

}  // namespace vidadi
