#pragma once
// UTF-8 and UTF-16 (in the machine's byte order) texts converted through the
// host, for dialog items, which take UTF-16, and files and stores that keep
// UTF-8. An empty text answers a failed conversion.

#include <string>

namespace vidadi {

std::u16string Utf16FromUtf8(const std::string& text);
std::string Utf8FromUtf16(const std::u16string& text);

}  // namespace vidadi
