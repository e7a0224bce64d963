// Feeds as a server sends them (RSS of each version, Atom, OPML, or anything else) read into the
// feed value. A feed that reads is written as RSS 2.0 again, and that document must read back as
// a feed: the plug-in keeps and republishes what it read.

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/host/host_error.h"
#include "sync/feeds/feed_document.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/live_host_fuzz.h"

namespace {

constexpr std::int32_t kTypeRSS = 4;
constexpr std::int32_t kTypeNotXML = 0;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vidadi;
  const std::string bytes = fuzzing::InputText(data, size);
  const std::int32_t error = CatchHostError([&] {
    ParsedFeed parsed = ParseFeedDocument(bytes);
    if (parsed.type == kTypeNotXML) FUZZ_CHECK(!parsed.error.empty());
    if (parsed.feed.GetKind() == kAggEmpty) return;
    const std::string written = WriteFeedDocument(parsed.feed);
    const ParsedFeed again = ParseFeedDocument(written);
    if (again.type != kTypeRSS) std::fprintf(stderr, "the writer made:\n%s\n", written.c_str());
    FUZZ_CHECK(again.type == kTypeRSS && again.error.empty());
  });
  (void)error;  // a host error raised by the reading is a refusal, and a refusal is fine
  return 0;
}
