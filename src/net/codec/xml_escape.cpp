#include "net/codec/xml_escape.h"

#include <cstdint>

namespace vidadi {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

void AppendReference(std::string& out, char32_t c) {
  out += "&#";
  out += std::to_string(static_cast<std::uint32_t>(c));
  out += ';';
}

bool IsXmlChar(char32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
         (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

void AppendEscaped(std::string& out, char32_t c, XmlEscapeMode mode) {
  switch (c) {
    case '"':
      out += "&quot;";
      return;
    case '&':
      out += "&amp;";
      return;
    case '<':
      out += "&lt;";
      return;
    case '>':
      out += "&gt;";
      return;
    case '\t':
    case '\n':
    case '\r':
      // A parser turns these into spaces inside an attribute value.
      if (mode == XmlEscapeMode::kAttribute)
        AppendReference(out, c);
      else
        out += static_cast<char>(c);
      return;
    default:
      break;
  }
  if (c < 0x20) return;
  if (c < 0x80) {
    out += static_cast<char>(c);
    return;
  }
  AppendReference(out, IsXmlChar(c) ? c : kReplacement);
}

/// Decodes one UTF-8 sequence at `at` and moves past it; a malformed one
/// gives U+FFFD and moves one byte.
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t extra = 0;
  char32_t c = 0;
  char32_t least = 0;
  if (lead < 0x80) {
    ++at;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1, c = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, c = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, c = lead & 0x07, least = 0x10000;
  } else {
    ++at;
    return kReplacement;
  }
  if (at + extra >= text.size()) {  // cut short
    ++at;
    return kReplacement;
  }
  for (std::size_t i = 1; i <= extra; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    if ((next & 0xC0) != 0x80) {
      ++at;
      return kReplacement;
    }
    c = (c << 6) | (next & 0x3F);
  }
  at += extra + 1;
  if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return kReplacement;
  return c;
}

}  // namespace

void AppendEscapedUtf8(std::string& out, std::string_view utf8, XmlEscapeMode mode) {
  for (std::size_t at = 0; at < utf8.size();) AppendEscaped(out, NextCodePoint(utf8, at), mode);
}

void AppendEscapedBytes(std::string& out, std::string_view bytes, XmlEscapeMode mode) {
  for (const char byte : bytes) AppendEscaped(out, static_cast<unsigned char>(byte), mode);
}

}  // namespace vidadi
