// XML documents of many megabytes made from a small input: the first byte chooses how many
// times the rest repeats inside one root element (up to an 8 MiB document), and the document
// reaches the parser in a peer's blocks. Whatever the shape (siblings, attributes, namespaces,
// texts long or many), the tree may take no more memory than its budget: it is built, or the
// parse is refused with the error of this class. Texts of such size also exercise the growth
// of the text records.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "core/host/host_error.h"
#include "soap/xml/xml_to_agg.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/live_host_fuzz.h"

// Under AddressSanitizer the allocator is the sanitizer's, which counts its own bytes.
#if defined(__SANITIZE_ADDRESS__)
#define VIDADI_FUZZ_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VIDADI_FUZZ_ASAN 1
#endif
#endif
#ifdef VIDADI_FUZZ_ASAN
// The sanitizer's runtime has it with either compiler; only clang installs its header.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace {

using namespace vidadi;

constexpr std::size_t kLargestDocument = std::size_t{8} << 20;
constexpr std::size_t kBlock = 4096;

long HeapInUse() {
#ifdef VIDADI_FUZZ_ASAN
  return static_cast<long>(__sanitizer_get_current_allocated_bytes());
#else
  const struct mallinfo2 heap = mallinfo2();
  return static_cast<long>(heap.uordblks + heap.hblkhd);
#endif
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::string unit(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::size_t repeats =
      std::min(std::size_t{1} << (data[0] % 20), kLargestDocument / unit.size());
  std::string document = "<r>";
  document.reserve(repeats * unit.size() + 8);
  for (std::size_t i = 0; i < repeats; ++i) document += unit;
  document += "</r>";
  const std::int32_t error = CatchHostError([&] {
    const long before = HeapInUse();
    CXML2CAgg parser;
    for (std::size_t at = 0; at < document.size(); at += kBlock) {
      const std::size_t n = std::min(kBlock, document.size() - at);
      if (parser.ParseChunk(document.data() + at, static_cast<std::int32_t>(n), false) != 1) break;
    }
    parser.ParseChunk("", 0, true);
    const long taken = HeapInUse() - before;
    // The engine's own buffers come on top of the tree: a block and a little more.
    const long budget =
        CXML2CAgg::kTreeCostFactor * static_cast<long>(document.size()) + CXML2CAgg::kTreeAllowance;
    if (taken > budget + budget / 4 + (1L << 20))
      std::fprintf(stderr, "the tree of %zu bytes took %ld bytes\n", document.size(), taken);
    FUZZ_CHECK(taken <= budget + budget / 4 + (1L << 20));
  });
  (void)error;  // a host error raised by the parse is a refusal, and a refusal is fine
  return 0;
}
