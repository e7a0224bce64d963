#pragma once
// Sound samples read from a RIFF WAVE file, in the order a PDF sound
// stream keeps them (samples wider than a byte most significant byte first).

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vidadi {

struct WaveSound {
  std::uint32_t rate = 0;  // samples per second and channel
  std::uint16_t channels = 0;
  std::uint16_t bits = 0;  // per sample
  std::string encoding;    // the PDF name: "Raw", "Signed", "muLaw" or "ALaw"
  std::vector<std::uint8_t> samples;
};

/// Reads linear PCM (8 to 32 bits in whole bytes), A-law and mu-law WAVE
/// data. False for anything else, for chunks that run past the end and for
/// a data size that is no whole number of sample frames.
bool ParseWave(std::span<const std::uint8_t> file, WaveSound& out);

}  // namespace vidadi
