// WebDAV multistatus answers to a listing, in a server's blocks. The first byte also chooses
// which entries the listing keeps. Every entry kept has an absolute URL within the bound, and a
// refused answer says why.

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/host/host_error.h"
#include "net/dav/multistatus_parser.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/live_host_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vidadi;
  using dav::EntrySelection;
  using dav::MultistatusParser;
  if (size == 0) return 0;
  const EntrySelection selection = data[0] % 3 == 0   ? EntrySelection::kSelf
                                   : data[0] % 3 == 1 ? EntrySelection::kChildren
                                                      : EntrySelection::kAll;
  const std::int32_t error = CatchHostError([&] {
    MultistatusParser parser("http://127.0.0.1:8080/reviews/folder/", selection);
    bool going = true;
    for (const std::string_view block : fuzzing::InBlocks(data, size))
      if (!(going = parser.Feed(block.data(), block.size(), false))) break;
    if (going) going = parser.Feed("", 0, true);
    if (!going) {
      FUZZ_CHECK(!parser.error().empty());
      return;
    }
    for (const dav::MultistatusEntry& entry : parser.entries()) {
      FUZZ_CHECK(!entry.url.empty() && entry.url.size() <= MultistatusParser::kMaxEntryURL);
      FUZZ_CHECK(entry.url.find("://") != std::string::npos);
    }
  });
  (void)error;  // a host error raised while reading is a refusal, and a refusal is fine
  return 0;
}
