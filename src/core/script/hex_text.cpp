#include "core/script/hex_text.h"

namespace vidadi {

namespace {
constexpr char kDigits[] = "0123456789abcdef";
constexpr int kRadix = 16;
constexpr int kDecimalDigits = 10;
}  // namespace

std::string HexFromBytes(const unsigned char* bytes, std::size_t count) {
  std::string text;
  text.reserve(2 * count);
  for (std::size_t i = 0; i < count; ++i) {
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 0x0F];
  }
  return text;
}

int HexDigitValue(std::uint32_t character) {
  if (character >= '0' && character <= '9') return static_cast<int>(character - '0');
  if (character >= 'a' && character <= 'f')
    return static_cast<int>(character - 'a') + kDecimalDigits;
  if (character >= 'A' && character <= 'F')
    return static_cast<int>(character - 'A') + kDecimalDigits;
  return -1;
}

bool HexDecoder::Feed(std::uint32_t character, unsigned char& out) {
  const int digit = HexDigitValue(character);
  if (digit < 0) return false;
  if (high_ < 0) {
    high_ = digit;
    return false;
  }
  out = static_cast<unsigned char>(high_ * kRadix + digit);
  high_ = -1;
  return true;
}

std::vector<unsigned char> BytesFromHex(std::string_view text) {
  std::vector<unsigned char> bytes;
  bytes.reserve(text.size() / 2);
  HexDecoder decoder;
  unsigned char byte = 0;
  for (const char c : text)
    if (decoder.Feed(static_cast<unsigned char>(c), byte)) bytes.push_back(byte);
  return bytes;
}

}  // namespace vidadi
