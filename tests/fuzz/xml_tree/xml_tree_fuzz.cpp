// XML from the network (SOAP replies, feeds, listings) parsed into element trees in the blocks a
// peer sends. A document that parses is written out again by the tree writer, its texts marked
// for escaping (the writer copies unmarked texts as markup), and what the writer makes must parse
// too: a tree that cannot be written back is data lost on the way through.

#include <algorithm>
#include <cctype>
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

/// Whether the document declares an encoding other than UTF-8 (ISO-8859-1, say).
bool DeclaresAnotherEncoding(const std::uint8_t* data, std::size_t size) {
  const std::string head(reinterpret_cast<const char*>(data), std::min<std::size_t>(size, 256));
  const std::size_t at = head.find("encoding=");
  if (at == std::string::npos || at + 10 > head.size()) return false;
  std::string name = head.substr(at + 10, 5);
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name != "UTF-8";
}

bool HasNonAscii(const std::string& text) {
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

/// Whether an element's or attribute's name holds a letter beyond ASCII. The parser's tables of
/// name letters differ by encoding (read as ISO-8859-1, "\xaa" is a letter; the same letter in
/// UTF-8 is not), so such a name read from another encoding may not read back once written in
/// UTF-8. Those trees are not written back.
bool HasNonAsciiName(CAgg& node) {
  using namespace xml_keys;
  if (NodeType(node) != kElement.Get()) return false;
  if (CAgg* name = FindEntry(node, kName);
      name != nullptr && HasNonAscii(Utf8Of(name->AsTextString())))
    return true;
  if (CAgg* attributes = FindEntry(node, kAttr);
      attributes != nullptr && attributes->GetKind() == kAggStringDict)
    for (auto& [key, value] : attributes->AsStringDict())
      if (HasNonAscii(Utf8Of(key.get()))) return true;
  if (CAgg* children = FindEntry(node, kChildren);
      children != nullptr && children->GetKind() == kAggArray)
    for (CAgg& child : children->AsArray())
      if (HasNonAsciiName(child)) return true;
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
    if (DeclaresAnotherEncoding(data, size) && HasNonAsciiName(parser.GetResult())) return;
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
