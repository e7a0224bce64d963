// Element trees written as XML text through the writer's stream.
#include <algorithm>
#include <cstring>
#include <string>

#include "core/host/host_error.h"

#include "soap/xml/agg_element.h"
#include "tests/soap/xml/xml_test_support.h"

namespace vidadi {
namespace {

using namespace xml_testing;
using namespace xml_keys;

using XmlWriter = XmlTest;

// Writes element trees through the XML stream and compares either the exact text or the tree that
// a second parse makes of it. Trees are built by hand, starting from the named node that Element
// returns, or parsed from a document. Parsing again serves where the content matters and the
// prefixes chosen by the writer do not. The last tests vary the size of the reads and use texts
// held as host streams, one of which fails part way.
CAgg Element(const char* name) {
  CAgg node;
  CAggElement(node).SetName(nullptr, name);
  return node;
}

CTextStringPtr Utf8Text(const char* utf8) { return TextFromUtf8(utf8, std::strlen(utf8)); }

TEST_F(XmlWriter, AnEmptyRootWithTheDeclaration) {
  // An empty root ends with a line break; a root with content, as in the tests below, ends right
  // after its closing tag.
  EXPECT_EQ(Write(Element("a"), true), "<?xml version=\"1.0\"?>\n<a/>\n");
  EXPECT_EQ(Write(Element("a"), false), "<a/>\n");
}

TEST_F(XmlWriter, TextsEscapedOrAsTheyAre) {
  struct Case {
    const char* text;
    bool encoded;
    const char* written;
  };
  // In the first case the form feed disappears, since XML 1.0 has no way to hold it, while the tab
  // stays as it is.
  const Case cases[] = {
      {"<\xC3\xA9\f\t&\"", true, "&lt;&#233;\t&amp;&quot;"},
      // A character beyond 16 bits is one reference.
      {"\xF0\x9F\x98\x80!", true, "&#128512;!"},
      {"<b>\xC3\xA9</b>", false, "<b>\xC3\xA9</b>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    CAgg root = Element("a");
    // With encoded false the text goes out as it stands, so "<b>" remains markup and the two bytes
    // of the accented letter are not turned into a reference.
    CAggElement(root).AppendText(Utf8Text(c.text).get(), c.encoded);
    EXPECT_EQ(Write(root, false), std::string("<a>") + c.written + "</a>");
  }
}

TEST_F(XmlWriter, AttributeValuesAreEscapedOnce) {
  CAgg root = Element("a");
  // The line break has to become &#10; because a parser turns a raw one inside an attribute value
  // into a space, and the value read back would differ.
  CAggElement(root).SetAttribute(Utf8Text("t").get(), Utf8Text("x\"&<y>\n\xE2\x82\xAC").get());
  const std::string written = Write(root, false);
  EXPECT_EQ(written, "<a t=\"x&quot;&amp;&lt;y&gt;&#10;&#8364;\"/>\n");
  // Read back, the value is the one written.
  CXML2CAgg converter;
  ASSERT_EQ(Parse(converter, written), 1);
  EXPECT_EQ(Attribute(converter.GetResult(), "t"), "x\"&<y>\n\xE2\x82\xAC");
}

TEST_F(XmlWriter, NamespacesAreDeclaredWhereNeeded) {
  CAgg root = Element("http://u/ns:x");
  CAgg& child = CAggElement(root).AppendChild();
  CAggElement(child).SetName(nullptr, "y");
  // Here the namespace is an entry of its own, not part of the name; both forms must end up under
  // the one prefix declared on the root.
  child.EntryByAtom(kNameSpace.Get()) = CAgg(Utf8Text("http://u/ns").get());
  CAgg& plain = CAggElement(root).AppendChild();
  CAggElement(plain).SetName(nullptr, "z");
  // z is in no namespace and no default one is in force, so it needs neither a prefix nor
  // xmlns="".
  EXPECT_EQ(Write(root, false), "<m:x xmlns:m=\"http://u/ns\"><m:y/>\n<z/>\n</m:x>");

  // A default namespace from "nsDict" is left again by an element in none.
  CAgg feed = Element("feed");
  feed.EntryByAtom(kNameSpace.Get()) = CAgg(Utf8Text("urn:f").get());
  // The empty key stands for the default namespace, so feed is written without a prefix.
  feed.EntryByAtom(kNsDict.Get()).EntryByName("") = CAgg(Utf8Text("urn:f").get());
  CAggElement(CAggElement(feed).AppendChild()).SetName(nullptr, "bare");
  // Without xmlns="" the child would be read back as a member of urn:f.
  EXPECT_EQ(Write(feed, false), "<feed xmlns=\"urn:f\"><bare xmlns=\"\"/>\n</feed>");
}

TEST_F(XmlWriter, AParsedTreeWritesBackToTheSameTree) {
  CXML2CAgg first;
  ASSERT_EQ(Parse(first,
                  "<rss xmlns='urn:r' xmlns:d='urn:d'><item n='1'>one, two<d:x/></item>"
                  "<?keep this?><note>\xE2\x82\xAC</note></rss>"),
            1);
  const std::string written = Write(first.GetResult(), true);
  CXML2CAgg second;
  // The written text is shown on failure, since a bad document is easier to judge from it than
  // from the status.
  ASSERT_EQ(Parse(second, written), 1) << written;
  CAgg& a = first.GetResult();
  CAgg& b = second.GetResult();
  EXPECT_EQ(Entry(b, kNameSpace), "urn:r");
  CAgg& item = Children(b)[0];
  EXPECT_EQ(Entry(Children(item)[0], kText), "one, two");
  EXPECT_EQ(Attribute(item, "n"), "1");
  EXPECT_EQ(Entry(Children(item)[1], kNameSpace), "urn:d");
  // The note is the second child: the processing instruction before it left no node in the tree.
  EXPECT_EQ(Entry(Children(Children(b)[1])[0], kText), "\xE2\x82\xAC");
  EXPECT_EQ(Children(a).size(), Children(b).size());
}

TEST_F(XmlWriter, NamespacedAttributesOfAParsedTreeTakePrefixes) {
  CXML2CAgg first;
  ASSERT_EQ(Parse(first,
                  "<r xmlns:p='http://u/'><p:c p:k='v' plain='w'/>"
                  "<d xmlns:q='urn:q' q:a='1' xml:lang='en'/></r>"),
            1);
  const std::string written = Write(first.GetResult(), false);
  CXML2CAgg second;
  ASSERT_EQ(Parse(second, written), 1) << written;
  CAggArray& children = Children(second.GetResult());
  EXPECT_EQ(Attribute(children[0], "http://u/:k"), "v") << written;
  EXPECT_EQ(Attribute(children[0], "plain"), "w");
  EXPECT_EQ(Attribute(children[1], "urn:q:a"), "1") << written;
  // The xml prefix is bound by the XML namespaces standard and needs no declaration.
  EXPECT_EQ(Attribute(children[1], "http://www.w3.org/XML/1998/namespace:lang"), "en") << written;
}

TEST_F(XmlWriter, ReadsOfAnySizeGiveOneDocument) {
  CAgg root = Element("list");
  for (int i = 0; i < 50; ++i) {
    CAgg& item = CAggElement(root).AppendChild();
    CAggElement(item).SetName(nullptr, "item");
    CAggElement(item).AppendText(Utf8Text("text & more").get(), true);
  }
  // The list comes to about 1500 bytes, so a read of 65536 can take it whole.
  const std::string whole = Write(root, true, 1 << 16);
  // Reads of one byte stop inside every tag and reference, so the writer must resume at any point;
  // reads of 7 stop at shifting places.
  EXPECT_EQ(Write(root, true, 1), whole);
  EXPECT_EQ(Write(root, true, 7), whole);
  EXPECT_TRUE(whole.ends_with("<item>text &amp; more</item>\n</list>")) << whole;
}

TEST_F(XmlWriter, StreamTextsAreWrittenWhole) {
  // The two bytes that need escaping stand at the very ends of the text, where a lost first or
  // last block would show.
  std::string bytes(3000, 'x');
  bytes[0] = '<';
  bytes[2999] = '\xE9';  // a single byte stands for itself
  const SXStream source = gHost.support->OpenMemoryStream(bytes.data(), bytes.size());
  CAgg root = Element("data");
  CAgg& text = CAggElement(root).AppendChild();
  // The node is put together entry by entry because its text entry is to hold a stream, while
  // AppendText takes a text.
  text.EntryByAtom(kType.Get()) = CAgg(kTextNode);
  text.EntryByAtom(kEncoded.Get()) = CAgg(true);
  text.EntryByAtom(kText.Get()).SetStreamKind(1) = source;
  const std::string expected = "<data>&lt;" + std::string(2998, 'x') + "&#233;</data>";
  EXPECT_EQ(Write(root, false, 100), expected);
}

TEST_F(XmlWriter, AStreamThatFailsPartWayFailsTheDocument) {
  // A text read from a stream whose source fails after 1500 of its bytes.
  struct Source {
    std::size_t left = 1500;
  } source;
  // The callback gets the address of source as its data, so source must outlive the reads.
  const SXStream failing = gHost.support->NewProcedureReadStream(
      [](void* buffer, std::int32_t count, void* data) -> std::int32_t {
        std::size_t& left = static_cast<Source*>(data)->left;
        // Minus one reports a failure; a count of zero would look like the end of the text.
        if (left == 0) return -1;
        const std::size_t n = std::min(left, static_cast<std::size_t>(count));
        std::memset(buffer, 'x', n);
        left -= n;
        return static_cast<std::int32_t>(n);
      },
      nullptr, &source);
  CAgg root = Element("data");
  CAgg& text = CAggElement(root).AppendChild();
  text.EntryByAtom(kType.Get()) = CAgg(kTextNode);
  text.EntryByAtom(kEncoded.Get()) = CAgg(true);
  text.EntryByAtom(kText.Get()).SetStreamKind(1) = failing;
  const SXStream stream = OpenCAggXMLStream(root, false);
  // Kept across the tries, so it collects whatever any of them delivers.
  std::string document;
  char buffer[100];
  std::int32_t code = 0;
  // Read on past the failure, as a careless reader would: it stays failed.
  for (int tries = 0; tries < 3; ++tries) {
    code = CatchHostError([&] {
      for (;;) {
        const std::size_t n = gHost.support->ReadFile(buffer, 1, sizeof buffer, stream);
        // A plain end of the stream leaves the loop without an error, so the code stays 0 and the
        // check below fails.
        if (n == 0) break;
        document.append(buffer, n);
      }
    });
    EXPECT_NE(code, 0) << "the cut text was delivered as whole: " << document;
  }
  gHost.support->CloseStream(stream);
  // Without its closing tag, what was delivered cannot pass for a complete document.
  EXPECT_EQ(document.find("</data>"), std::string::npos) << document;
}

}  // namespace
}  // namespace vidadi
