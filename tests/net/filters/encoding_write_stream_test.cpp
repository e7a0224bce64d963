// Encoding write streams over real host streams.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/host/host_tables.h"
#include "net/filters/encoding_write_stream.h"
#include "net/filters/stream_filters.h"
#include "tests/support/live_host.h"

namespace vidadi {
namespace {

// Checks what encoding write streams pass to the stream below them, both when they close that
// stream themselves and when the caller does. The lower stream calls Collect, which stores each
// write as a string of its own, so the expected values fix how the output is split into writes as
// well as its text.
class FilterStreams : public ::testing::Test {
 protected:
  void SetUp() override { verdant::testing::LiveHost(); }
};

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
    SXStream encoder = OpenEncodingWriteStream(sink, kFilterBase64, true);
    // Base64 turns three bytes into four characters, so "AQID" goes out with the third byte. A
    // fourth byte waits until the close, which pads it to "BA==".
    for (const char c : bytes) gHost.support->WriteFile(&c, 1, 1, encoder);
    gHost.support->CloseStream(encoder);  // closes the sink too
    EXPECT_EQ(written, expected);
  }
}

TEST_F(FilterStreams, HexWriteStreamsPassEachByteAtOnce) {
  std::vector<std::string> written;
  SXStream sink = gHost.support->NewProcedureWriteStream(&Collect, nullptr, &written);
  SXStream encoder = OpenEncodingWriteStream(sink, kFilterHex, false);
  // The count of 2 is needed because the first byte is zero, where a C string would end.
  gHost.support->WriteFile("\x00\xAB", 1, 2, encoder);
  gHost.support->CloseStream(encoder);
  gHost.support->CloseStream(sink);  // not the encoder's to close
  EXPECT_EQ(written, (std::vector<std::string>{"00AB"}));
}

}  // namespace
}  // namespace vidadi
