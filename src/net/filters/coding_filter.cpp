/*
 * Converts between bytes and hexadecimal or base64 text piece by piece, joining each input to the
 * carry_ left by the call before. Whole groups are turned out at once and the remainder goes back
 * into carry_. An empty input is the end signal, so callers must not pass an empty piece in
 * mid-stream: it would pad or drop the open group. SourceBytesFor lets a reader size its reads to
 * the output it wants.
 */
#include "coding_filter.h"

#include <cstdint>

namespace vidadi {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  // Characters that are no digits, white space included, take up a digit's place with the value 0.
  return 0;
}

int Base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

bool IsWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// Encodes complete groups of three only; one or two bytes at the end are left for the caller to
// carry or pad.
void EncodeGroups(std::string_view bytes, std::string& output) {
  for (std::size_t i = 0; i + 3 <= bytes.size(); i += 3) {
    const std::uint32_t group = (static_cast<std::uint8_t>(bytes[i]) << 16) |
                                (static_cast<std::uint8_t>(bytes[i + 1]) << 8) |
                                static_cast<std::uint8_t>(bytes[i + 2]);
    for (int shift = 18; shift >= 0; shift -= 6) output += kAlphabet[(group >> shift) & 63];
  }
}

}  // namespace

void CHexEncoder::Transform(std::string_view input, std::string& output) {
  for (const char c : input) {
    const auto byte = static_cast<std::uint8_t>(c);
    output += kHexDigits[byte >> 4];
    output += kHexDigits[byte & 15];
  }
}

std::size_t CHexEncoder::SourceBytesFor(std::size_t wanted) const {
  // Two digits come from each byte; 1 is answered for 1, since halving it would give 0.
  return wanted < 2 ? wanted : wanted / 2;
}

void CHexDecoder::Transform(std::string_view input, std::string& output) {
  std::string text = std::move(carry_);
  // A moved-from string has no promised content, so it is emptied before it may be filled again.
  carry_.clear();
  text.append(input);
  // Clears the lowest bit: of 5 digits 4 are decoded and 1 is left.
  const std::size_t even = text.size() & ~std::size_t{1};
  for (std::size_t i = 0; i < even; i += 2)
    output += static_cast<char>((HexValue(text[i]) << 4) | HexValue(text[i + 1]));
  // With an empty input the odd digit is not carried again, which drops it.
  if (!input.empty() && even < text.size()) carry_ = text.substr(even);
}

void CBase64Encoder::Transform(std::string_view input, std::string& output) {
  std::string bytes = std::move(carry_);
  carry_.clear();
  bytes.append(input);
  if (!input.empty()) {
    const std::size_t whole = bytes.size() / 3 * 3;
    EncodeGroups(std::string_view(bytes).substr(0, whole), output);
    // At most two bytes: 7 bytes encode 6 and carry 1.
    carry_ = bytes.substr(whole);
    return;
  }
  // The end: the last one or two bytes, padded.
  const std::size_t whole = bytes.size() / 3 * 3;
  EncodeGroups(std::string_view(bytes).substr(0, whole), output);
  const std::size_t left = bytes.size() - whole;
  if (left == 0) return;
  // Places the bytes as in a full group with zeros behind: "M" gives "TQ==", "Ma" gives "TWE=".
  std::uint32_t group = static_cast<std::uint8_t>(bytes[whole]) << 16;
  if (left == 2) group |= static_cast<std::uint8_t>(bytes[whole + 1]) << 8;
  output += kAlphabet[(group >> 18) & 63];
  output += kAlphabet[(group >> 12) & 63];
  output += left == 2 ? kAlphabet[(group >> 6) & 63] : '=';
  output += '=';
}

std::size_t CBase64Encoder::SourceBytesFor(std::size_t wanted) const {
  // Whole groups of three from half the wanted size: 100 gives 48 bytes, which make 64 characters.
  // 4 and 5 give 0, so a caller needs a lower limit of its own.
  return wanted < 4 ? wanted : (wanted / 2) / 3 * 3;
}

void CBase64Decoder::Transform(std::string_view input, std::string& output) {
  if (stopped_) return;
  std::string text = std::move(carry_);
  carry_.clear();
  // White space goes before grouping, so a line break inside a group does no harm and carry_ holds
  // only characters that count.
  for (const char c : input)
    if (!IsWhiteSpace(c)) text += c;
  std::size_t at = 0;
  while (text.size() - at >= 4) {
    const std::string_view group(text.data() + at, 4);
    // Only "=" in the last place, or in the last two, is padding. Anywhere else it has no base64
    // value and stops the decoding. A padded group does not stop it: "TQ==TWFu" gives "MMan".
    const int padding = group[3] != '=' ? 0 : group[2] == '=' ? 2 : 1;
    std::uint32_t bits = 0;
    for (int i = 0; i < 4 - padding; ++i) {
      const int value = Base64Value(group[i]);
      if (value < 0) {
        // Groups decoded before this one stay in `output`; nothing of this group is written, and
        // carry_ is already empty.
        stopped_ = true;  // not base64 from here on
        return;
      }
      // The first character fills bits 23 to 18, the next ones follow below, so the bytes sit in
      // the same places whatever the padding.
      bits |= static_cast<std::uint32_t>(value) << (18 - 6 * i);
    }
    output += static_cast<char>(bits >> 16);
    if (padding < 2) output += static_cast<char>(bits >> 8);
    if (padding < 1) output += static_cast<char>(bits);
    at += 4;
  }
  if (!input.empty()) {
    carry_ = text.substr(at);
    return;
  }
  // The end: an unpadded last group of two or three characters.
  const std::size_t left = text.size() - at;
  // One character holds 6 bits, too few for a byte.
  if (left < 2) return;
  std::uint32_t bits = 0;
  for (std::size_t i = 0; i < left; ++i) {
    const int value = Base64Value(text[at + i]);
    if (value < 0) return;
    bits |= static_cast<std::uint32_t>(value) << (18 - 6 * i);
  }
  output += static_cast<char>(bits >> 16);
  if (left == 3) output += static_cast<char>(bits >> 8);
}

std::unique_ptr<CFilter> NewEncoder(int coding) {
  if (coding == kHexCoding) return std::make_unique<CHexEncoder>();
  return std::make_unique<CBase64Encoder>();
}

std::unique_ptr<CFilter> NewDecoder(int coding) {
  if (coding == kHexCoding) return std::make_unique<CHexDecoder>();
  return std::make_unique<CBase64Decoder>();
}

}  // namespace vidadi
