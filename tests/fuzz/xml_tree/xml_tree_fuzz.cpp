// XML from the network (SOAP replies, feeds, listings) parsed into element trees in the blocks a
// peer sends. A document that parses is written out again by the tree writer, its texts marked
// for escaping (the writer copies unmarked texts as markup), and what the writer makes must parse
// too: a tree that cannot be written back is data lost on the way through.

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/agg/agg_containers.h"
#include "core/host/host_error.h"
#include "soap/xml/agg_xml_writer.h"
#include "soap/xml/xml_text.h"
#include "soap/xml/xml_to_agg.h"
#include "soap/xml/xml_tree_keys.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/live_host_fuzz.h"

namespace {

using namespace vidadi;

bool Parse(CXML2CAgg& parser, const std::uint8_t* data, std::size_t size) {
  for (const std::string_view block : fuzzing::InBlocks(data, size))
    if (parser.ParseChunk(block.data(), static_cast<std::int32_t>(block.size()), false) != 1)
      return false;
  return parser.ParseChunk("", 0, true) == 1;
}

/// Marks every text node of the tree as one the writer escapes.
void MarkTextsForEscaping(CAgg& node) {
  using namespace xml_keys;
  if (NodeType(node) == kTextNode.Get()) {
    node.EntryByAtom(kEncoded.Get()) = CAgg(true);
    return;
  }
  if (CAgg* children = FindEntry(node, kChildren);
      children != nullptr && children->GetKind() == kAggArray)
    for (CAgg& child : children->AsArray()) MarkTextsForEscaping(child);
}

/// Whether an attribute is in a namespace named by a relative reference ("fe", "]d"): the key
/// then reads like a prefix and name, and the writer keeps it so (such names are deprecated, and
/// a tree built for writing uses prefixes so). Those trees are not written back.
bool HasAttributeInRelativeNamespace(CAgg& node) {
  using namespace xml_keys;
  if (CAgg* attributes = FindEntry(node, kAttr);
      attributes != nullptr && attributes->GetKind() == kAggStringDict) {
    for (auto& [key, value] : attributes->AsStringDict()) {
      const std::string name = Utf8Of(key.get());
      const std::size_t colon = name.rfind(':');
      if (colon != std::string::npos &&
          name.substr(0, colon).find_first_of(":/") == std::string::npos)
        return true;
    }
  }
  if (CAgg* children = FindEntry(node, kChildren);
      children != nullptr && children->GetKind() == kAggArray)
    for (CAgg& child : children->AsArray())
      if (HasAttributeInRelativeNamespace(child)) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::int32_t error = CatchHostError([&] {
    CXML2CAgg parser;
    const bool parsed = Parse(parser, data, size);
    const CTextStringPtr why(parser.GetErrorText());
    if (!parsed || parser.HasError()) {
      FUZZ_CHECK(parser.HasError());
      return;
    }
    if (HasAttributeInRelativeNamespace(parser.GetResult())) return;
    MarkTextsForEscaping(parser.GetResult());
    const SXStream stream = OpenCAggXMLStream(parser.GetResult(), true);
    const std::string written = fuzzing::ReadWholeStream(stream);
    gHost.support->CloseStream(stream);
    CXML2CAgg again;
    const bool reparsed =
        again.ParseChunk(written.data(), static_cast<std::int32_t>(written.size()), true) == 1;
    if (!reparsed) std::fprintf(stderr, "the writer made:\n%s\n", written.c_str());
    FUZZ_CHECK(reparsed && !again.HasError());
  });
  (void)error;  // a host error raised by the parse is a refusal, and a refusal is fine
  return 0;
}
