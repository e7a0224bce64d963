#pragma once
// UTF-8 and UTF-16 for the dialog items, which show UTF-16 text.

#include <string>

namespace vidadi {

std::u16string Utf16FromUtf8(const std::string& text);
std::string Utf8FromUtf16(const std::u16string& text);

}  // namespace vidadi
