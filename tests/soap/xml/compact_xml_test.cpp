// Documents parsed into compact trees, as SOAP replies are: what they hold, what they cost,
// and the XML text written back from them.
#include <malloc.h>

#include "soap/xml/compact_xml_builder.h"
#include "soap/xml/compact_xml_writer.h"
#include "tests/soap/xml/xml_test_support.h"

namespace vidadi {
namespace {

using namespace xml_testing;

using CompactXml = XmlTest;

long HeapInUse() {
  const struct mallinfo2 heap = mallinfo2();
  return static_cast<long>(heap.uordblks + heap.hblkhd);
}

constexpr std::size_t kPiece = 64 * 1024;

void ParseInPieces(CCompactXMLBuilder& builder, const std::string& document) {
  for (std::size_t at = 0; at < document.size(); at += kPiece)
    if (builder.ParseChunk(document.data() + at,
                           static_cast<std::int32_t>(std::min(kPiece, document.size() - at)),
                           false) != 1)
      return;
  builder.ParseChunk(document.data(), 0, true);
}

/// The element and all below it in one line: {namespace}name[key=value ...](children), texts
/// quoted.
std::string Described(const CompactXMLElement& element) {
  std::string out = "{" + element.NameSpace() + "}" + element.LocalName() + "[";
  element.ForEachAttribute(
      [&](const std::string& key, const std::string& value) { out += key + "=" + value + " "; });
  out += "](";
  element.ForEachChild([&](CompactXMLElement& child) { out += Described(child); },
                       [&](const std::string& text) { out += "\"" + text + "\""; });
  return out + ")";
}

CompactXMLTree TreeOf(const std::string& document) {
  CCompactXMLBuilder builder;
  EXPECT_EQ(builder.ParseChunk(document.data(), static_cast<std::int32_t>(document.size()), true),
            1)
      << document;
  return builder.TakeTree();
}

/// The XML text written from the tree's root.
std::string Written(const CompactXMLTree& tree) {
  // The stream shares the tree; this one lives on the caller's stack.
  const std::shared_ptr<const CompactXMLTree> shared(&tree, [](const CompactXMLTree*) {});
  const SXStream stream = OpenCompactXMLStream(shared, tree.Root(), false);
  std::string out;
  char block[7];  // small reads: the writer goes on where it stopped
  for (std::size_t n; (n = gHost.support->ReadFile(block, 1, sizeof block, stream)) > 0;)
    out.append(block, n);
  gHost.support->CloseStream(stream);
  return out;
}

TEST_F(CompactXml, ItHoldsWhatTheDocumentSays) {
  const CompactXMLTree tree = TreeOf(
      "<r xmlns='urn:d' xmlns:p='urn:p'>\n  <p:a p:k='1' k='2'>x &amp; <b/>y</p:a>\n"
      "  <c xml:lang='en'> one <![CDATA[two]]></c><d xmlns=''/></r>");
  EXPECT_EQ(Described(tree.Root()),
            "{urn:d}r[]({urn:p}a[urn:p:k=1 k=2 ](\"x & \"{urn:d}b[]()\"y\")"
            "{urn:d}c[http://www.w3.org/XML/1998/namespace:lang=en ](\" one two\"){}d[]())");
  const CompactXMLElement a = tree.Root().FindChild("a");
  EXPECT_EQ(a.Attribute("urn:p:k"), "1");
  EXPECT_EQ(a.Attribute("k"), "2");
  EXPECT_EQ(a.Attribute("missing"), "");
  EXPECT_EQ(a.Text(), "x & y");
  EXPECT_TRUE(tree.Root().FindChild("none").IsEmpty());
}

TEST_F(CompactXml, WrittenBackItReadsTheSame) {
  const std::string cases[] = {
      // A default namespace that an element of none must undo.
      "<r xmlns='urn:d'><a/><b xmlns=''><c/></b></r>",
      // Prefixes declared late, redeclared, and attributes in namespaces.
      "<r><a xmlns:p='urn:1' p:x='1'/><p:b xmlns:p='urn:2' xmlns:q='urn:1' q:y='&quot;2&lt;'/></r>",
      // Texts that must be escaped again, and the xml namespace.
      "<r xml:space='preserve'>a &lt;b&gt; &amp; c<e>&#x1F600;</e>tail</r>",
      "<only/>",
  };
  for (const std::string& document : cases) {
    SCOPED_TRACE(document);
    const CompactXMLTree tree = TreeOf(document);
    const std::string written = Written(tree);
    const CompactXMLTree again = TreeOf(written);
    EXPECT_EQ(Described(again.Root()), Described(tree.Root())) << written;
  }
  EXPECT_EQ(Written(TreeOf("<r><c>t</c><d>a &lt; b</d></r>")),
            "<r><c>t</c>\n<d>a &lt; b</d>\n</r>");
}

TEST_F(CompactXml, HonestDocumentsFitAndBombsAreRefusedWithinTheBudget) {
  struct Case {
    const char* shape;
    std::string unit;
    int count;
    bool refused;
  };
  const Case cases[] = {
      {"siblings", "<i>1</i>", 2000000, true},
      {"empty siblings", "<i/>", 2000000, true},
      {"names never repeated", "", 300000, true},
      {"tiny records", "<item><title>t</title><guid>g</guid></item>", 500000, true},
      // What services send: records of a few fields, a description's types, long texts.
      {"records",
       "<order><number>104522</number><customer>Ada Okafor</customer>"
       "<placed>2026-03-05T14:07:09Z</placed><total>1250.75</total></order>\n",
       40000, false},
      {"a description's types",
       "<complexType name='Order'><sequence><element name='number' type='xsd:int' "
       "minOccurs='1'/><element name='customer' type='xsd:string' minOccurs='0'/></sequence>"
       "</complexType>\n",
       12000, false},
      {"long texts", "<t>" + std::string(4096, 'y') + "</t>", 4000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    std::string document = "<r xmlns='urn:vidadi:test'>";
    for (int i = 0; i < c.count; ++i)
      document += c.unit.empty() ? "<n" + std::to_string(i) + "/>" : c.unit;
    document += "</r>";
    const long before = HeapInUse();
    CCompactXMLBuilder builder;
    ParseInPieces(builder, document);
    const long taken = HeapInUse() - before;
    const long budget = CCompactXMLBuilder::kTreeCostFactor * static_cast<long>(document.size()) +
                        CCompactXMLBuilder::kTreeAllowance;
    std::printf("%s: %zu bytes, %ld taken\n", c.shape, document.size(), taken);
    EXPECT_LT(taken, budget + budget / 8) << taken << " bytes for " << document.size();
    EXPECT_EQ(builder.HasError(), c.refused);
    if (c.refused) {
      EXPECT_TRUE(builder.HasOwnError());
      const CTextStringPtr text(builder.GetErrorText());
      EXPECT_NE(Utf8Of(text.get()).find("3 times its size"), std::string::npos)
          << Utf8Of(text.get());
    } else {
      // Past the fixed allowance, the honest shapes take well under 3 times their size.
      EXPECT_LT(taken, CCompactXMLBuilder::kTreeCostFactor * static_cast<long>(document.size()));
    }
  }
}

}  // namespace
}  // namespace vidadi
