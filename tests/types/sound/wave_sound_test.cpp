// WAVE files read into the sample order of PDF sound streams.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "types/sound/wave_sound.h"

namespace vidadi {
namespace {

// Appends the low 16 bits, low byte first, and ignores anything above them: 0x1234 becomes 34 12.
void Put16(std::vector<std::uint8_t>& b, std::uint32_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
// Low half first, so the whole number is little-endian: 8000 = 0x1F40 becomes 40 1F 00 00.
void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}
// Reads exactly four characters, which is why "fmt " is passed with its trailing space.
void PutTag(std::vector<std::uint8_t>& b, const char* tag) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(tag[i]));
}

/// A WAVE file of one format chunk (after an unknown chunk) and the data.
std::vector<std::uint8_t> Wave(std::uint16_t format, std::uint16_t channels, std::uint16_t bits,
                               const std::vector<std::uint8_t>& data, std::uint32_t dataSize) {
  std::vector<std::uint8_t> b;
  // The headers take 12 + 12 + 24 + 8 = 56 bytes, so one allocation holds the whole file.
  b.reserve(64 + data.size());
  PutTag(b, "RIFF");
  Put32(b, 0);  // readers do not rely on the total
  PutTag(b, "WAVE");
  PutTag(b, "LIST");
  Put32(b, 3);  // an odd chunk is padded
  // The zero is the pad byte, which the size of 3 does not count. A reader that skips only three
  // bytes would look for "fmt " one byte too early.
  b.insert(b.end(), {'a', 'b', 'c', 0});
  PutTag(b, "fmt ");
  Put32(b, 16);
  Put16(b, format);
  Put16(b, channels);
  Put32(b, 8000);
  // Bytes a second, then bytes a frame: two channels of 8 bits give 16000 and 2.
  Put32(b, 8000u * channels * bits / 8);
  Put16(b, channels * bits / 8);
  Put16(b, bits);
  PutTag(b, "data");
  // The size is passed apart from the data so that a test can claim more than is there, such as
  // 400 for four bytes.
  Put32(b, dataSize);
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

// Samples wider than a byte are reversed one by one (34 12 becomes 12 34, and 1 2 3 becomes 3 2
// 1), while one-byte samples pass unchanged. Format 1 is "Raw" at 8 bits and "Signed" above that.
TEST(WaveSound, SamplesArriveMostSignificantByteFirstWithTheirEncoding) {
  const struct {
    std::uint16_t format, channels, bits;
    std::vector<std::uint8_t> data, samples;
    const char* encoding;
  } cases[] = {
      {1, 1, 16, {0x34, 0x12, 0xFF, 0x7F}, {0x12, 0x34, 0x7F, 0xFF}, "Signed"},
      {1, 2, 8, {0x80, 0x00, 0xFF, 0x10}, {0x80, 0x00, 0xFF, 0x10}, "Raw"},
      {1, 1, 24, {1, 2, 3}, {3, 2, 1}, "Signed"},
      {7, 1, 8, {0x12, 0x34}, {0x12, 0x34}, "muLaw"},
      {6, 1, 8, {0x55}, {0x55}, "ALaw"},
  };
  for (const auto& c : cases) {
    // A new result for each case, so that nothing left by an earlier file can satisfy the checks.
    WaveSound sound;
    const auto file =
        Wave(c.format, c.channels, c.bits, c.data, static_cast<std::uint32_t>(c.data.size()));
    ASSERT_TRUE(ParseWave(file, sound)) << c.encoding << " " << c.bits;
    EXPECT_EQ(sound.rate, 8000u);
    EXPECT_EQ(sound.channels, c.channels);
    EXPECT_EQ(sound.bits, c.bits);
    EXPECT_EQ(sound.encoding, c.encoding);
    EXPECT_EQ(sound.samples, c.samples) << c.encoding << " " << c.bits;
  }
}

// Each file breaks one rule. For the half frame, two channels of 16 bits make a frame of 4 bytes,
// so 6 bytes end in the middle of the second frame.
TEST(WaveSound, DamagedOrForeignFilesAreRefused) {
  const std::vector<std::uint8_t> pcm{1, 2, 3, 4};
  std::vector<std::uint8_t> notWave = Wave(1, 1, 16, pcm, 4);
  // Byte 8 is the first letter of "WAVE", after "RIFF" and the four bytes of the size.
  notWave[8] = 'X';
  const struct {
    const char* what;
    std::vector<std::uint8_t> file;
  } cases[] = {
      {"empty", {}},
      {"no WAVE tag", notWave},
      {"data past the end", Wave(1, 1, 16, pcm, 400)},
      {"half a frame", Wave(1, 2, 16, {1, 2, 3, 4, 5, 6}, 6)},
      {"compressed format", Wave(2, 1, 16, pcm, 4)},
      {"bits in no whole byte", Wave(1, 1, 12, pcm, 4)},
      {"no channels", Wave(1, 0, 16, pcm, 4)},
  };
  for (const auto& c : cases) {
    WaveSound sound;
    EXPECT_FALSE(ParseWave(c.file, sound)) << c.what;
  }
}

}  // namespace
}  // namespace vidadi
