#pragma once
// Linear PCM sound as the audio devices take it: samples of 8 bits unsigned
// or 16 and 32 bits signed in the processor's (little-endian) order, frames
// of all channels one after another. WAVE files carry it as it is.

#include <cstdint>
#include <string>

namespace verdant::sound {

struct PcmSound {
  std::uint32_t rate = 0;  // frames per second
  std::uint16_t channels = 0;
  std::uint16_t bits = 0;  // 8, 16 or 32 per sample
  std::string samples;

  std::uint32_t FrameBytes() const { return channels * (bits / 8u); }
};

/// The 44 bytes that begin a WAVE file of `dataBytes` bytes of samples.
std::string WaveHeader(std::uint32_t rate, std::uint16_t channels, std::uint16_t bits,
                       std::uint32_t dataBytes);

/// Reads a WAVE file of linear PCM (8, 16 or 32 bits). Raises kErrBadParameter
/// naming the file when it is none; a file that cannot be read raises its
/// file error.
PcmSound ReadWaveFile(const std::string& path);

}  // namespace verdant::sound
