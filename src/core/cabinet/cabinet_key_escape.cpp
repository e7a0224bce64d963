#include "core/cabinet/cabinet_key_escape.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vidadi {

namespace {

constexpr std::string_view kEmptyKey = "_sSs_";
constexpr std::size_t kEscapeDigits = 4;

bool KeptAsIs(std::uint16_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

std::vector<std::uint16_t> UnitsOf(const TextString* text) {
  std::vector<std::uint16_t> units;
  const auto* bytes = reinterpret_cast<const unsigned char*>(TextString::GetBytes(text));
  const std::int32_t length = TextString::GetLength(text);
  if (TextString::GetKind(text) == kTextUnicode) {
    for (std::int32_t i = 2; i + 1 < length; i += 2)  // past the mark, big-endian
      units.push_back(static_cast<std::uint16_t>((bytes[i] << 8) | bytes[i + 1]));
  } else {
    for (std::int32_t i = 0; i < length; ++i) units.push_back(bytes[i]);
  }
  return units;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return c & 0xF;  // as the old files read it: any other character gives its low bits
}

}  // namespace

TextString* EscapeCabinetKey(const TextString* text) {
  CTextStringPtr fitted;
  const TextKind kind = TextString::GetKind(text);
  if (kind != kTextPDF && kind != kTextUnicode) {
    fitted.reset(TextString::CloneAs(text, kTextFitContent));
    text = fitted.get();
  }
  const std::vector<std::uint16_t> units = UnitsOf(text);
  if (units.empty()) return TextString::Create(std::string(kEmptyKey).c_str(), kTextPDF);
  std::string escaped;
  escaped.reserve(units.size() * (kEscapeDigits + 1));
  constexpr char kHex[] = "0123456789abcdef";
  for (const std::uint16_t c : units) {
    if (KeptAsIs(c)) {
      escaped += static_cast<char>(c);
      continue;
    }
    escaped += '_';
    for (int shift = 12; shift >= 0; shift -= 4) escaped += kHex[(c >> shift) & 0xF];
  }
  return TextString::Create(escaped.c_str(), kTextPDF);
}

void UnescapeCabinetKey(const TextString* text, TextString* out) {
  const std::string_view bytes(TextString::GetBytes(text),
                               static_cast<std::size_t>(TextString::GetLength(text)));
  if (bytes == kEmptyKey) return;
  if (bytes.find('_') == std::string_view::npos) {
    TextString::SetBytes(out, bytes.data(), kTextPDF, static_cast<std::int32_t>(bytes.size()));
    return;
  }
  std::u16string units;
  bool wide = false;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '_' || i + kEscapeDigits >= bytes.size()) {  // a cut-off escape stays as it is
      units += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]));
      continue;
    }
    char16_t c = 0;
    for (std::size_t d = 1; d <= kEscapeDigits; ++d)
      c = static_cast<char16_t>((c << 4) | HexValue(bytes[i + d]));
    units += c;
    wide = wide || c > 0xFF;
    i += kEscapeDigits;
  }
  if (wide) {
    TextString::SetUnicode(out, units.data(), static_cast<std::int32_t>(units.size() * 2));
    return;
  }
  std::string narrow(units.begin(), units.end());
  TextString::SetBytes(out, narrow.data(), kTextPDF, static_cast<std::int32_t>(narrow.size()));
}

}  // namespace vidadi
