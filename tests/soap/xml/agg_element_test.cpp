// Reading and building element trees through views and qualified names.
#include "soap/xml/agg_element.h"
#include "soap/xml/xml_qname.h"
#include "tests/soap/xml/xml_test_support.h"

namespace vidadi {
namespace {

using namespace xml_testing;

using ElementViews = XmlTest;

// Reads a parsed tree through element views, builds another through them and compares its written
// text, and splits key texts into qualified names and joins them again. A view refers to a node
// held elsewhere, so what is set through it appears when the root is written. Text makes the owned
// host text whose raw pointer the calls take.
CTextStringPtr Text(const char* text) { return CTextStringPtr(TextString::Create(text, kTextPDF)); }

TEST_F(ElementViews, ReadAParsedTree) {
  CXML2CAgg converter;
  ASSERT_EQ(
      Parse(converter, "<feed xmlns='urn:f'><title lang='en'>A <b>bold</b> title</title></feed>"),
      1);
  const CAggElement feed(converter.GetResult());
  // Found by local name alone, although the element is in urn:f.
  const CAggElement title = feed.FindChild("title");
  ASSERT_FALSE(title.IsEmpty());
  EXPECT_TRUE(title.GetQName() == XMLQName("urn:f", "title"));
  // Only the element's own texts are joined, "A " and " title"; the word inside b is left out,
  // hence the two spaces.
  EXPECT_EQ(Utf8Of(title.GetText().get()), "A  title");
  EXPECT_EQ(Utf8Of(title.GetAttribute("lang").get()), "en");
  EXPECT_EQ(Utf8Of(title.GetAttribute("missing").get()), "");
  // A view found empty stays usable after copying.
  const CAggElement none = feed.FindChild("entry");
  CAggElement copy = none;
  EXPECT_TRUE(copy.IsEmpty());
  copy.SetAttribute("k", "v");
  EXPECT_EQ(Utf8Of(copy.GetAttribute("k").get()), "v");
  EXPECT_FALSE(copy.GetName());
}

TEST_F(ElementViews, BuildATree) {
  CAgg root;
  // The view is const, yet the setters below change root.
  const CAggElement element(root);
  element.SetName("p", "item");
  element.SetAttribute("xmlns:p", "urn:p");
  CAggElement(element.AppendChild()).SetName(nullptr, "child");
  element.AppendText(Text("a < b").get(), true);
  // The child is followed by a line break and the appended text is not.
  EXPECT_EQ(Write(root, false), "<p:item xmlns:p=\"urn:p\"><child/>\na &lt; b</p:item>");
}

TEST_F(ElementViews, KeyTextsSplitAtTheLastColon) {
  struct Case {
    const char* key;
    const char* nameSpace;
    const char* local;
  };
  const Case cases[] = {
      {"http://example.org/ns/:thing", "http://example.org/ns/", "thing"},
      {"thing", "", "thing"},
      {"urn:a:b", "urn:a", "b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // "urn:a:b" gives the namespace "urn:a" and the local name "b"; a split at the first colon
    // would give "urn" and "a:b".
    const XMLQName name = XMLQName::FromQualifiedName(Text(c.key).get());
    EXPECT_TRUE(name == XMLQName(c.nameSpace, c.local));
    // KeyText undoes the split, and adds no colon when there is no namespace: "thing" stays
    // "thing".
    const CTextStringPtr key(name.KeyText());
    EXPECT_EQ(Utf8Of(key.get()), c.key);
  }
  EXPECT_TRUE(XMLQName::FromQualifiedName(nullptr) == XMLQName(""));
}

}  // namespace
}  // namespace vidadi
