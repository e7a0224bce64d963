/*
 * Checks a RIFF WAVE file held in memory and copies its sound out in PDF byte order. ParseWave
 * finds the format and data chunks, derives the encoding from the format code and sample width,
 * and refuses unsupported values before it copies samples. The result is built in a local value,
 * so the caller's `out` changes only on success.
 */
#include "types/sound/wave_sound.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace vidadi {

namespace {

constexpr std::size_t kHeaderSize = 12;  // "RIFF", size, "WAVE"
constexpr std::size_t kChunkHeaderSize = 8;
constexpr std::size_t kFormatSize = 16;
constexpr std::size_t kExtensibleSize = 26;  // up to the sub-format's code
constexpr std::size_t kSubFormatAt = 24;
constexpr std::uint16_t kFormatPCM = 1;
constexpr std::uint16_t kFormatALaw = 6;
constexpr std::uint16_t kFormatMuLaw = 7;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr std::uint16_t kMaxBits = 32;
constexpr std::uint16_t kMaxChannels = 8;

// Neither this nor U32 nor Tag checks bounds: the caller must have made sure that the bytes from
// `at` on exist.
std::uint16_t U16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
         (static_cast<std::uint32_t>(b[at + 2]) << 16) |
         (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

bool Tag(std::span<const std::uint8_t> b, std::size_t at, std::string_view tag) {
  return std::equal(tag.begin(), tag.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
}

struct Chunk {
  std::span<const std::uint8_t> body;
};

/// The first chunk of the id after the header, or none.
std::optional<Chunk> FindChunk(std::span<const std::uint8_t> file, std::string_view id) {
  std::size_t at = kHeaderSize;
  // `at` must not pass the file's size here, or the unsigned subtraction would wrap round to a
  // huge value. ParseWave's header check and the test at the loop's end see to that.
  while (file.size() - at >= kChunkHeaderSize) {
    const std::size_t size = U32(file, at + 4);
    const std::size_t body = at + kChunkHeaderSize;
    if (size > file.size() - body) return std::nullopt;
    if (Tag(file, at, id)) return Chunk{file.subspan(body, size)};
    // Example: a chunk at 12 with 5 bytes has its body at 20, and the next one starts at 20 + 5 +
    // 1 = 26.
    at = body + size + (size & 1);  // chunks are padded to even sizes
    // An odd last chunk without its padding byte puts `at` one past the end.
    if (at > file.size()) return std::nullopt;
  }
  return std::nullopt;
}

/// The PDF encoding name of a format, or empty when it is not read.
std::string EncodingOf(std::uint16_t format, std::uint16_t bits) {
  switch (format) {
    case kFormatPCM:
      return bits == 8 ? "Raw" : "Signed";  // WAVE keeps 8-bit samples unsigned
    case kFormatALaw:
      return bits == 8 ? "ALaw" : "";
    case kFormatMuLaw:
      return bits == 8 ? "muLaw" : "";
    default:
      return "";
  }
}

}  // namespace

bool ParseWave(std::span<const std::uint8_t> file, WaveSound& out) {
  if (file.size() < kHeaderSize || !Tag(file, 0, "RIFF") || !Tag(file, 8, "WAVE")) return false;
  const std::optional<Chunk> format = FindChunk(file, "fmt ");
  // Each search starts again at the header, so the two chunks may come in either order.
  const std::optional<Chunk> data = FindChunk(file, "data");
  if (!format || !data || format->body.size() < kFormatSize) return false;
  const std::span<const std::uint8_t> f = format->body;
  std::uint16_t code = U16(f, 0);
  if (code == kFormatExtensible) {
    if (f.size() < kExtensibleSize) return false;
    code = U16(f, kSubFormatAt);
  }
  WaveSound sound;
  sound.channels = U16(f, 2);
  sound.rate = U32(f, 4);
  sound.bits = U16(f, 14);
  sound.encoding = EncodingOf(code, sound.bits);
  // Refusing zero channels and zero bits also keeps `frame` from being 0, which the remainder
  // below divides by.
  if (sound.encoding.empty() || sound.rate == 0 || sound.channels == 0 ||
      sound.channels > kMaxChannels || sound.bits == 0 || sound.bits > kMaxBits ||
      sound.bits % 8 != 0)
    return false;
  const std::size_t width = sound.bits / 8;
  const std::size_t frame = width * sound.channels;
  // Example: 16-bit stereo has frames of 4 bytes, so 1002 bytes are refused with 2 left over.
  if (data->body.size() % frame != 0) return false;
  // The copy is then reversed in place, sample by sample: a 16-bit 34 12 becomes 12 34, while
  // 8-bit samples stay as they are.
  sound.samples.assign(data->body.begin(), data->body.end());
  // WAVE stores samples least significant byte first.
  for (std::size_t at = 0; width > 1 && at < sound.samples.size(); at += width)
    std::reverse(sound.samples.begin() + static_cast<std::ptrdiff_t>(at),
                 sound.samples.begin() + static_cast<std::ptrdiff_t>(at + width));
  out = std::move(sound);
  return true;
}

}  // namespace vidadi
