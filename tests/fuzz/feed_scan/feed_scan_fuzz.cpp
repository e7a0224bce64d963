// What the synchronizer reads of a downloaded document (feed items, OPML links, ttl and skip
// times) and of a server's folder listing: any bytes give a scan or a refusal, never a crash.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "synchronizer/feed_scan.h"
#include "synchronizer/folder_listing.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes = vidadi::fuzzing::InputText(data, size);
  const korvo::FeedScan scan = korvo::ScanFeed(bytes);
  if (!scan.wellFormed) {
    FUZZ_CHECK(scan.items.empty() && scan.enclosures.empty() && scan.listedFeeds.empty());
  }
  std::vector<std::string> feeds;
  std::string error;
  if (korvo::FeedsOfMultistatus("http://127.0.0.1:8080/reviews/folder/", bytes, feeds, error)) {
    for (const std::string& feed : feeds) FUZZ_CHECK(!feed.empty());
  } else {
    FUZZ_CHECK(!error.empty());
  }
  return 0;
}
