// Hex and base64 filter streams over real host streams.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "coding_filter.h"
#include "filter_streams.h"
#include "host_tables.h"
#include "live_host.h"

namespace vidadi {
namespace {

// Runs hex and base64 filter streams over the host's memory and procedure streams and compares the
// exact bytes that come out. The reading tests wrap a memory stream in a filter and drain it in
// reads of a chosen size, because a filter has to carry a half-delivered group from one read to
// the next. The write test pushes single bytes through an encoder into a callback that notes each
// block it is given.
class FilterStreams : public ::testing::Test {
 protected:
  void SetUp() override { verdant::testing::LiveHost(); }

  /// The stream read to its end in reads of `step` bytes.
  static std::string ReadAll(SXStream stream, std::size_t step) {
    std::string text;
    std::string block(step, '\0');
    // With an item size of 1 the result counts bytes, so a short read is appended as it is and
    // only a read of nothing ends the loop.
    for (std::size_t got; (got = gHost.support->ReadFile(block.data(), 1, step, stream)) > 0;)
      text.append(block, 0, got);
    gHost.support->CloseStream(stream);
    return text;
  }
  SXStream Memory(const std::string& bytes) {
    // The fixture keeps the bytes for as long as a stream may read them. Decode and Encode drain
    // their stream before the next push_back, which could move a short string's bytes.
    kept_.push_back(bytes);
    return gHost.support->OpenMemoryStream(kept_.back().data(), kept_.back().size());
  }
  std::string Decode(const std::string& text, int coding, std::size_t step = 4096) {
    return ReadAll(OpenDecodingStream(Memory(text), coding, true), step);
  }
  std::string Encode(const std::string& bytes, int coding, std::size_t step = 4096) {
    return ReadAll(OpenEncodingStream(Memory(bytes), coding, true), step);
  }

  std::vector<std::string> kept_;
};

TEST_F(FilterStreams, Hex) {
  EXPECT_EQ(Encode(std::string("\x00\xAB", 2), kHexCoding), "00AB");
  EXPECT_EQ(Encode(std::string("\x00\xAB", 2), kHexCoding, 1), "00AB");  // one digit a read
  // Lower case digits count too, and an odd last digit gives no byte: 00, ab, then a lone 0 that
  // is dropped.
  EXPECT_EQ(Decode("00ab0", kHexCoding), std::string("\x00\xAB", 2));
  // A pair that holds no hex digits still yields its byte, a zero.
  EXPECT_EQ(Decode("zz", kHexCoding), std::string(1, '\0'));
}

TEST_F(FilterStreams, Base64TailsAreNeverLost) {
  EXPECT_EQ(Encode("\x01\x02\x03\x04\x05", kBase64Coding), "AQIDBAU=");
  // One or two bytes alone, and readers that take a byte at a time.
  EXPECT_EQ(Encode("\x01", kBase64Coding), "AQ==");
  EXPECT_EQ(Encode("\x01\x02", kBase64Coding, 1), "AQI=");
  // Reads of three cut through groups of four characters, so the rest of a group has to wait for
  // the next read.
  EXPECT_EQ(Encode("\x01\x02\x03\x04\x05", kBase64Coding, 3), "AQIDBAU=");
  EXPECT_EQ(Encode("", kBase64Coding), "");
}

TEST_F(FilterStreams, Base64DecodingSkipsWhiteSpaceAndStopsAtGarbage) {
  EXPECT_EQ(Decode("AQ==", kBase64Coding), "\x01");
  EXPECT_EQ(Decode("QUJD REVG\r\n R0hJ", kBase64Coding), "ABCDEFGHI");
  EXPECT_EQ(Decode("QUJD\nREVG", kBase64Coding, 1), "ABCDEF");
  EXPECT_EQ(Decode("QUJD*REVG", kBase64Coding), "ABC");
  EXPECT_EQ(Decode("QUI", kBase64Coding), "AB");  // unpadded last group
}

// Keeps one string per call, so a test sees how the bytes were grouped and not only their sum.
// Returning count reports the whole block as taken.
std::int32_t Collect(const void* bytes, std::int32_t count, void* clientData) {
  auto& collected = *static_cast<std::vector<std::string>*>(clientData);
  collected.emplace_back(static_cast<const char*>(bytes), count);
  return count;
}

TEST_F(FilterStreams, WriteStreamsEncodeOnceAndFlushOnClose) {
  for (const auto& [bytes, expected] :
       std::vector<std::pair<std::string, std::vector<std::string>>>{
           {"\x01\x02\x03", {"AQID"}}, {"\x01\x02\x03\x04", {"AQID", "BA=="}}}) {
    std::vector<std::string> written;
    SXStream sink = gHost.support->NewProcedureWriteStream(&Collect, nullptr, &written);
    SXStream encoder = OpenEncodingWriteStream(sink, kBase64Coding, true);
    // Three bytes fill a group and reach the sink as AQID; a fourth has no full group and comes
    // out as BA== of its own.
    for (const char c : bytes) gHost.support->WriteFile(&c, 1, 1, encoder);
    gHost.support->CloseStream(encoder);  // closes the sink too
    EXPECT_EQ(written, expected);
  }
}

TEST_F(FilterStreams, LongRandomRoundTrips) {
  std::mt19937 random(7);
  // 100001 is 3 * 33333 + 2, so the base64 text ends in a padded group, and encoding reads of 777
  // (4 * 194 + 1) stop inside a group.
  std::string bytes(100001, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  for (const int coding : {kHexCoding, kBase64Coding}) {
    const std::string text = Encode(bytes, coding, 777);
    EXPECT_EQ(Decode(text, coding, 513), bytes);
  }
}

}  // namespace
}  // namespace vidadi
