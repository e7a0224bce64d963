#pragma once
// Escaping text for XML output.

#include <cstddef>
#include <string>
#include <string_view>

namespace vidadi {

enum class XmlEscapeMode {
  kContent,    // character data: tab, line feed and carriage return pass
  kAttribute,  // an attribute value in quotation marks: those three become references
};

/// Appends UTF-8 text escaped: markup characters as entities, every code
/// point from 128 as one decimal character reference (a character beyond
/// 16 bits gets one reference, not one per UTF-16 half), other control
/// characters dropped. A byte that starts no valid UTF-8 sequence and code
/// points XML cannot hold become U+FFFD.
void AppendEscapedUtf8(std::string& out, std::string_view utf8, XmlEscapeMode mode);

/// Appends single-byte text escaped the same way, each byte its own
/// character (bytes from 128 as references to their value).
void AppendEscapedBytes(std::string& out, std::string_view bytes, XmlEscapeMode mode);

}  // namespace vidadi
