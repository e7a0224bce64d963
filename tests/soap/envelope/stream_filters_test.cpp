// Hex and base64 filter streams: whole values, short reads, tails.
#include "net/filters/stream_filters.h"

#include <vector>

#include "soap/envelope/owned_bytes_stream.h"
#include "tests/soap/envelope/soap_test_support.h"

namespace vidadi {
namespace {

using namespace soap_testing;

using StreamFilters = SoapTest;

// Pushes input through one filter. piece is the size of each read from the filter, so small values
// make it carry unfinished groups from one read to the next.
std::string Filtered(const std::string& input, bool encode, std::int32_t kind,
                     std::size_t piece = 4096) {
  const SXStream source = soap::OpenOwnedBytesStream(input);
  const SXStream filter =
      encode ? OpenEncodingStream(source, kind, true) : OpenDecodingStream(source, kind, true);
  return ReadAll(filter, true, piece);
}

// The decoding cases fix the treatment of odd input. A hex digit without a partner is dropped, so
// "00ab0" gives two bytes. White space in base64 is skipped, but "*" ends the data: "aGVs*bG8="
// gives "hel", not "hello".
TEST_F(StreamFilters, EncodeAndDecode) {
  struct Case {
    std::string input;
    bool encode;
    std::int32_t kind;
    std::string output;
  };
  const Case cases[] = {
      {std::string("\x00\xAB", 2), true, kFilterHex, "00AB"},
      {"00ab0", false, kFilterHex, std::string("\x00\xAB", 2)},
      {"a", true, kFilterBase64, "YQ=="},
      {"ab", true, kFilterBase64, "YWI="},
      {"hello", true, kFilterBase64, "aGVsbG8="},
      {"aGVs\r\n bG8=", false, kFilterBase64, "hello"},
      {"YQ==", false, kFilterBase64, "a"},
      {"aGVs*bG8=", false, kFilterBase64, "hel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(Filtered(c.input, c.encode, c.kind), c.output);
    EXPECT_EQ(Filtered(c.input, c.encode, c.kind, 1), c.output);  // one byte a read
  }
}

TEST_F(StreamFilters, LargeValuesRoundTrip) {
  // 100000 is one more than a multiple of three, so the base64 form ends in padding.
  std::string bytes(100000, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + i / 13);
  EXPECT_EQ(Filtered(Filtered(bytes, true, kFilterBase64), false, kFilterBase64), bytes);
  // Reads of three characters split every second pair of hex digits.
  EXPECT_EQ(Filtered(Filtered(bytes, true, kFilterHex, 3), false, kFilterHex), bytes);
}

// ReadAll takes a read of 0 bytes as the end, so the empty block must be passed over within a
// read: otherwise the text would stop at "abc".
TEST_F(StreamFilters, BytesInBlocksReadAsOneRun) {
  // Reads that end inside a block, on its edge and across several, and empty blocks.
  const std::vector<std::string> blocks = {"abc", "", "defgh", "i", std::string(5000, 'j'), "k"};
  std::string whole;
  for (const std::string& block : blocks) whole += block;
  for (const std::size_t piece : {1u, 3u, 4u, 4096u, 8192u}) {
    SCOPED_TRACE(piece);
    EXPECT_EQ(ReadAll(soap::OpenOwnedBytesStream(blocks), true, piece), whole);
  }
}

}  // namespace
}  // namespace vidadi
