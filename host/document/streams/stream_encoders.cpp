/*
 * Looks up a PDF filter by name and encodes a whole string for it. One constant table answers both
 * whether a filter is known and which function encodes for it, so the two answers cannot differ.
 * The ASCII encoders hold no state, while Flate keeps one compressor per thread.
 */
#include "host/document/streams/stream_encoders.h"

#include <array>
#include <cstdint>

#include "host/document/streams/stream_compressor.h"
#include "host/runtime/core/host_errors.h"

namespace verdant {
namespace {

constexpr std::uint32_t kBase85 = 85;
constexpr char kFirst85 = '!';
constexpr const char* kEndOf85 = "~>";
constexpr const char* kHexDigits = "0123456789ABCDEF";

// Four bytes become five digits of base 85 ('!' is 0), all zeros become
// "z"; a last group of n bytes is padded with zeros and gives n + 1 digits.
std::string EncodeASCII85(const std::string& bytes) {
  std::string out;
  out.reserve(bytes.size() / 4 * 5 + 8);
  for (std::size_t at = 0; at < bytes.size(); at += 4) {
    const std::size_t count = std::min<std::size_t>(4, bytes.size() - at);
    std::uint32_t group = 0;
    for (std::size_t i = 0; i < 4; ++i)
      group = group << 8 | (i < count ? static_cast<unsigned char>(bytes[at + i]) : 0u);
    // Only four real zero bytes may shrink to the short form. A lone zero byte at the end is
    // written as "!!", since its length must survive.
    if (group == 0 && count == 4) {
      out += 'z';
      continue;
    }
    std::array<char, 5> digits{};
    // The lowest digit comes out first, so the array is filled from the back. "Man " is 0x4D616E20
    // and gives "9jqo^".
    for (std::size_t i = digits.size(); i-- > 0; group /= kBase85)
      digits[i] = static_cast<char>(kFirst85 + group % kBase85);
    // A lone last byte "A" is padded to 0x41000000, and the first two digits, "5l", are enough to
    // restore it.
    out.append(digits.data(), count + 1);
  }
  return out + kEndOf85;
}

std::string EncodeASCIIHex(const std::string& bytes) {
  std::string out;
  out.reserve(bytes.size() * 2 + 1);
  for (const char byte : bytes) {
    // The cast keeps bytes from 0x80 up from becoming negative indexes where char is signed.
    out += kHexDigits[static_cast<unsigned char>(byte) >> 4];
    out += kHexDigits[static_cast<unsigned char>(byte) & 0xF];
  }
  return out + '>';
}

std::string EncodeFlate(const std::string& bytes) {
  // Comments' appearances are many and small: one compressor serves them all.
  static thread_local StreamCompressor compressor;
  return compressor.Compress(bytes);
}

struct Encoder {
  std::string_view filter;
  std::string (*encode)(const std::string&);
};

constexpr Encoder kEncoders[] = {
    {"ASCII85Decode", &EncodeASCII85},
    {"ASCIIHexDecode", &EncodeASCIIHex},
    {"FlateDecode", &EncodeFlate},
};

// Names must match exactly and carry no slash.
const Encoder* FindEncoder(std::string_view filter) {
  for (const Encoder& encoder : kEncoders)
    if (encoder.filter == filter) return &encoder;
  return nullptr;
}

}  // namespace

bool CanEncodeForFilter(std::string_view filter) { return FindEncoder(filter) != nullptr; }

std::string EncodeForFilter(std::string_view filter, const std::string& bytes) {
  const Encoder* encoder = FindEncoder(filter);
  if (encoder == nullptr)
    RaiseError(kErrBadParameter, "no encoder for the filter /" + std::string(filter));
  return encoder->encode(bytes);
}

}  // namespace verdant
