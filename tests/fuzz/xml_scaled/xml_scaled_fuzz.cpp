// XML documents of many megabytes made from a small input: the first byte chooses how many
// times the rest repeats inside one root element (up to an 8 MiB document) and who reads it:
// the element tree, a SOAP reply (its compact tree, then its values, also as XML text) or a
// feed (read item by item). The document reaches the parser in a peer's blocks. Whatever the
// shape (siblings, attributes, namespaces, texts long or many), a tree may take no more memory
// than its budget: it is built, or the parse is refused with the error that names its limit.
// Texts of such size also exercise the growth of the text records.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "core/host/host_error.h"
#include "soap/envelope/soap_reader.h"
#include "soap/xml/compact_xml_builder.h"
#include "soap/xml/xml_to_agg.h"
#include "sync/feeds/feed_document.h"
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

/// Feeds the document to the parser in blocks; the heap it took stays within its budget.
template <typename Parser>
void ParseWithinBudget(Parser& parser, const std::string& document) {
  const long before = HeapInUse();
  for (std::size_t at = 0; at < document.size(); at += kBlock) {
    const std::size_t n = std::min(kBlock, document.size() - at);
    if (parser.ParseChunk(document.data() + at, static_cast<std::int32_t>(n), false) != 1) break;
  }
  parser.ParseChunk("", 0, true);
  const long taken = HeapInUse() - before;
  // The engine's own buffers come on top of the tree: a block and a little more.
  const long budget =
      Parser::kTreeCostFactor * static_cast<long>(document.size()) + Parser::kTreeAllowance;
  if (taken > budget + budget / 4 + (1L << 20))
    std::fprintf(stderr, "the tree of %zu bytes took %ld bytes\n", document.size(), taken);
  FUZZ_CHECK(taken <= budget + budget / 4 + (1L << 20));
}

constexpr const char* kEnvelopeHead =
    "<e:Envelope xmlns:e=\"http://schemas.xmlsoap.org/soap/envelope/\"><e:Body>";
constexpr const char* kEnvelopeTail = "</e:Body></e:Envelope>";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::string unit(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::size_t repeats =
      std::min(std::size_t{1} << (data[0] % 20), kLargestDocument / unit.size());
  enum { kElementTree, kReply, kFeed } reader = static_cast<decltype(kReply)>((data[0] / 20) % 3);
  std::string document = reader == kReply  ? std::string(kEnvelopeHead) + "<r>"
                         : reader == kFeed ? "<rss version=\"2.0\"><channel>"
                                           : "<r>";
  document.reserve(repeats * unit.size() + 64);
  for (std::size_t i = 0; i < repeats; ++i) document += unit;
  document += reader == kReply  ? std::string("</r>") + kEnvelopeTail
              : reader == kFeed ? "</channel></rss>"
                                : "</r>";
  const std::int32_t error = CatchHostError([&] {
    if (reader == kElementTree) {
      CXML2CAgg parser;
      ParseWithinBudget(parser, document);
    } else if (reader == kReply) {
      CCompactXMLBuilder parser;
      ParseWithinBudget(parser, document);
      if (parser.HasError()) return;
      // Read as the call was made: encoded or literal, as values or as XML text.
      const std::unique_ptr<soap::CSOAPReader> values =
          soap::NewSOAPReader((data[0] & 1) != 0, parser.TakeTree());
      values->SetXMLStyle((data[0] & 2) != 0);
      CAgg body = values->ReadBody(nullptr);
      if (body.GetKind() == kAggStream) (void)fuzzing::ReadWholeStream(body.AsStream());
    } else {
      const ParsedFeed feed = ParseFeedDocument(document);
      (void)feed;
    }
  });
  (void)error;  // a host error raised by the parse is a refusal, and a refusal is fine
  return 0;
}
