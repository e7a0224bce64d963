/*
 * Builds the header of a WAVE file and reads such files into memory as rate, channels, bits and
 * raw samples. Numbers are put together byte by byte in little-endian order, whatever the
 * processor's own order. Reading walks the chunks in file order, takes the format first and the
 * samples after it, then checks the format and cuts the samples to whole frames.
 */
#include "host/media/sound/pcm_sound.h"

#include <cerrno>
#include <fstream>
#include <iterator>

#include "host/runtime/core/host_errors.h"
#include "host/runtime/files/file_errors.h"

namespace verdant::sound {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr std::size_t kRiffHeaderBytes = 12;
constexpr std::size_t kChunkHeaderBytes = 8;

void Put16(std::string& out, std::uint32_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}
// The low half goes first: 44100 (0xAC44) becomes the bytes 44 AC 00 00.
void Put32(std::string& out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}
// The casts keep bytes from 0x80 up from being extended as negative numbers. The caller must have
// checked that both bytes exist.
std::uint32_t Get16(const std::string& in, std::size_t at) {
  return static_cast<unsigned char>(in[at]) | static_cast<unsigned char>(in[at + 1]) << 8;
}
std::uint32_t Get32(const std::string& in, std::size_t at) {
  return Get16(in, at) | Get16(in, at + 2) << 16;
}

}  // namespace

std::string WaveHeader(std::uint32_t rate, std::uint16_t channels, std::uint16_t bits,
                       std::uint32_t dataBytes) {
  constexpr std::uint32_t kFormatBytes = 16;
  // Two channels of 16 bits make 4 bytes a frame, and at a rate of 44100 that gives 176400 bytes a
  // second below.
  const std::uint32_t frameBytes = channels * (bits / 8u);
  std::string out = "RIFF";
  // The size counts what follows this field: 36 bytes of header and the samples. The first 8 bytes
  // are left out.
  Put32(out, 4 + kChunkHeaderBytes + kFormatBytes + kChunkHeaderBytes + dataBytes);
  out += "WAVEfmt ";
  Put32(out, kFormatBytes);
  Put16(out, kFormatPcm);
  Put16(out, channels);
  Put32(out, rate);
  Put32(out, rate * frameBytes);
  Put16(out, frameBytes);
  Put16(out, bits);
  out += "data";
  Put32(out, dataBytes);
  return out;
}

PcmSound ReadWaveFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) RaiseErrnoError(errno, "cannot open", path);
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const auto refuse = [&](const char* why) { RaiseError(kErrBadParameter, path + ": " + why); };
  if (bytes.size() < kRiffHeaderBytes || bytes.compare(0, 4, "RIFF") != 0 ||
      bytes.compare(8, 4, "WAVE") != 0)
    refuse("is no WAVE file");
  PcmSound sound;
  bool haveFormat = false;
  // The condition ensures a full chunk header can be read; fewer than 8 bytes left at the end are
  // ignored.
  for (std::size_t at = kRiffHeaderBytes; at + kChunkHeaderBytes <= bytes.size();) {
    const std::string id = bytes.substr(at, 4);
    const std::size_t size = Get32(bytes, at + 4);
    const std::size_t body = at + kChunkHeaderBytes;
    // Since body is at most the file's size, the subtraction cannot wrap.
    if (size > bytes.size() - body) refuse("has a chunk that runs past its end");
    // At least 16 bytes are required because the last field read ends at body + 16.
    if (id == "fmt " && size >= 16) {
      const std::uint32_t format = Get16(bytes, body);
      if (format != kFormatPcm && format != kFormatExtensible) refuse("holds no linear PCM");
      sound.channels = static_cast<std::uint16_t>(Get16(bytes, body + 2));
      sound.rate = Get32(bytes, body + 4);
      sound.bits = static_cast<std::uint16_t>(Get16(bytes, body + 14));
      haveFormat = true;
    } else if (id == "data") {
      if (!haveFormat) refuse("has its samples before their format");
      sound.samples = bytes.substr(body, size);
    }
    // A chunk of 5 bytes advances by 6. If the last pad byte is absent, the position passes the
    // end and the loop stops.
    at = body + size + (size & 1);  // chunks are padded to an even size
  }
  if (!haveFormat || sound.channels == 0 || sound.rate == 0 ||
      (sound.bits != 8 && sound.bits != 16 && sound.bits != 32))
    refuse("has a sound format that cannot be played");
  // With 4-byte frames, 10 bytes are cut to 8. This must follow the check above, which rules out a
  // frame size of zero and thus a division by zero.
  sound.samples.resize(sound.samples.size() - sound.samples.size() % sound.FrameBytes());
  return sound;
}

}  // namespace verdant::sound
