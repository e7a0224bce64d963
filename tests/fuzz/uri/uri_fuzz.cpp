// URI references as peers write them (review and feed URLs, links in feeds and listings): parsed
// strictly or leniently, or refused with the URI error. A parsed reference written out reads back
// and then stays as it is, and escaping gives every byte back.

#include <cstddef>
#include <cstdint>
#include <string>

#include "net/runtime/pr_exception.h"
#include "net/uri/uri.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

constexpr int kLenient = 1;

std::string ReadBack(const std::string& written) {
  try {
    return vidadi::URI(written).ToString();
  } catch (const vidadi::IllegalURIReference& e) {
    std::fprintf(stderr, "\"%s\" does not read back: %s\n", written.c_str(), e.what());
    FUZZ_CHECK(!"a written reference reads back");
  }
  return {};
}

/// What a reference writes reads back strictly; read once more, it stays as it is. (The first
/// reading may still lower-case a host that the lenient reading escaped.)
void CheckRoundTrip(const vidadi::URI& uri) {
  const std::string once = ReadBack(uri.ToString());
  const std::string twice = ReadBack(once);
  if (twice != once)
    std::fprintf(stderr, "\"%s\" reads back as \"%s\"\n", once.c_str(), twice.c_str());
  FUZZ_CHECK(twice == once);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = vidadi::fuzzing::InputText(data, size);
  for (const int mode : {vidadi::URI::kStrict, kLenient}) {
    try {
      const vidadi::URI uri(text, mode);
      CheckRoundTrip(uri);
    } catch (const vidadi::IllegalURIReference&) {
      // refused, as a reference that is none must be
    }
  }
  const std::string escaped = vidadi::PercentEscape(text, 0, text.size());
  FUZZ_CHECK(vidadi::PercentUnescape(escaped, 0, escaped.size()) == text);
  try {
    (void)vidadi::PercentUnescape(text, 0, text.size());
  } catch (const vidadi::PRException&) {
    // a "%" without two hexadecimal digits
  }
  (void)vidadi::RemoveDotSegments(text);
  return 0;
}
