/*
 * Builds a PNG in memory from three chunks: header, pixel data and end mark. The pixel rows, each
 * led by a filter byte, are wrapped in a zlib stream of stored blocks, so no compressor is needed.
 * Two checksums are involved: Adler-32 over the raw rows inside the zlib stream, and CRC-32 over
 * each chunk around it.
 */
#include "script/toolbuttons/icon_png.h"

#include <array>
#include <string_view>

namespace vidadi {

namespace {

// The length field of a stored deflate block has 16 bits, so longer data must be split.
constexpr std::size_t kStoredBlockMax = 65535;
constexpr std::uint32_t kAdlerModulus = 65521;

// The CRC-32 that PNG uses, lowest bit first. The table is built on the first call and holds, for
// each byte value, the effect of eight single-bit steps, so the main loop takes one lookup per
// byte.
std::uint32_t Crc32(const std::uint8_t* bytes, std::size_t count) {
  static const std::array<std::uint32_t, 256> kTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      table[n] = c;
    }
    return table;
  }();
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < count; ++i) crc = kTable[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

// Highest byte first, as PNG and the zlib checksum require: 258 becomes 00 00 01 02.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// The length counts the data alone, while the CRC covers type and data, so `start` is taken after
// the length is written. For the header chunk that means a length of 13 and a CRC over 17 bytes.
void Chunk(std::vector<std::uint8_t>& out, std::string_view type,
           const std::vector<std::uint8_t>& data) {
  Put32(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  Put32(out, Crc32(out.data() + start, out.size() - start));
}

}  // namespace

std::vector<std::uint8_t> PngOfPixels(const std::uint8_t* pixels, std::int32_t width,
                                      std::int32_t height) {
  // Both sizes must be positive; a negative one would turn into a huge unsigned count here.
  const auto rowBytes = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> raw;
  raw.reserve((rowBytes + 1) * static_cast<std::size_t>(height));
  for (std::int32_t y = 0; y < height; ++y) {
    raw.push_back(0);  // no filter
    const std::uint8_t* row = pixels + rowBytes * static_cast<std::size_t>(y);
    raw.insert(raw.end(), row, row + rowBytes);
  }
  // The zlib header: deflate with a 32 KB window. Read as one number, the two bytes must divide by
  // 31, and 0x7801 = 31 * 991 does.
  std::vector<std::uint8_t> zlib{0x78, 0x01};
  // 70000 raw bytes give a block of 65535 and a last one of 4465. The test for 0 lets even empty
  // data write one final block, which a deflate stream needs.
  for (std::size_t at = 0; at < raw.size() || at == 0; at += kStoredBlockMax) {
    const std::size_t count = std::min(kStoredBlockMax, raw.size() - at);
    const bool last = at + count >= raw.size();
    // The first byte marks the last block; its type bits stay 0 for "stored". Length and inverted
    // length follow, low byte first: 4465 (0x1171) is written as 71 11 8E EE.
    zlib.push_back(last ? 1 : 0);
    zlib.push_back(static_cast<std::uint8_t>(count & 0xFF));
    zlib.push_back(static_cast<std::uint8_t>(count >> 8));
    zlib.push_back(static_cast<std::uint8_t>(~count & 0xFF));
    zlib.push_back(static_cast<std::uint8_t>((~count >> 8) & 0xFF));
    zlib.insert(zlib.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                raw.begin() + static_cast<std::ptrdiff_t>(at + count));
    if (last) break;
  }
  // Adler-32 over the raw rows, not the blocks. Taking the remainder at each step keeps both sums
  // within 16 bits, so they fit together into one 32-bit value.
  std::uint32_t a = 1, b = 0;
  for (const std::uint8_t byte : raw) {
    a = (a + byte) % kAdlerModulus;
    b = (b + a) % kAdlerModulus;
  }
  Put32(zlib, (b << 16) | a);
  std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  Put32(header, static_cast<std::uint32_t>(width));
  Put32(header, static_cast<std::uint32_t>(height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter, no interlace
  Chunk(png, "IHDR", header);
  Chunk(png, "IDAT", zlib);
  Chunk(png, "IEND", {});
  return png;
}

}  // namespace vidadi
