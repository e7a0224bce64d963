#include "host/runtime/ids/unique_ids.h"

#include <random>

#include "host/runtime/core/host_errors.h"

namespace verdant {

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

// Where the text form puts its dashes, as byte indexes.
constexpr bool DashBefore(std::size_t byte) {
  return byte == 4 || byte == 6 || byte == 8 || byte == 10;
}

}  // namespace

void NewUniqueId(VerdUniqueId* out) {
  static std::random_device source;
  for (std::size_t i = 0; i < sizeof(out->bytes); i += 4) {
    const std::uint32_t word = source();
    for (std::size_t k = 0; k < 4; ++k)
      out->bytes[i + k] = static_cast<std::uint8_t>(word >> (8 * k));
  }
  // Version 4 and the standard variant, so the text reads as a random UUID.
  out->bytes[6] = static_cast<std::uint8_t>((out->bytes[6] & 0x0F) | 0x40);
  out->bytes[8] = static_cast<std::uint8_t>((out->bytes[8] & 0x3F) | 0x80);
}

void UniqueIdToText(const VerdUniqueId* id, char* buffer, std::size_t size) {
  if (id == nullptr || buffer == nullptr || size < kUniqueIdTextSize) {
    RaiseError(kErrBadParameter, "unique identifier text: the buffer holds fewer than 37 bytes");
  }
  char* out = buffer;
  for (std::size_t byte = 0; byte < sizeof(id->bytes); ++byte) {
    if (DashBefore(byte)) *out++ = '-';
    // Digit by digit: a formatted print per byte cost more than making the rest of a comment's
    // name.
    *out++ = kHexDigits[id->bytes[byte] >> 4];
    *out++ = kHexDigits[id->bytes[byte] & 0x0F];
  }
  *out = '\0';
}

}  // namespace verdant
