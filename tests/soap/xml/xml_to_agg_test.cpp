// Documents parsed into element trees.
#include "tests/soap/xml/xml_test_support.h"

namespace vidadi {
namespace {

using namespace xml_testing;
using namespace xml_keys;

using XmlToAgg = XmlTest;

TEST_F(XmlToAgg, WhiteSpaceBetweenElementsMakesNoTextNodes) {
  CXML2CAgg converter;
  ASSERT_EQ(Parse(converter, "<a> <b x='1'/>\n </a>"), 1);
  CAgg& a = converter.GetResult();
  EXPECT_EQ(Entry(a, kName), "a");
  EXPECT_FALSE(a.HasEntryByAtom(kNsDict.Get()));  // the root has none
  ASSERT_EQ(Children(a).size(), 1u);
  CAgg& b = Children(a)[0];
  EXPECT_EQ(NodeType(b), kElement.Get());
  EXPECT_EQ(Attribute(b, "x"), "1");
  EXPECT_TRUE(Children(b).empty());
  EXPECT_FALSE(converter.HasError());
}

TEST_F(XmlToAgg, MixedContentKeepsDocumentOrderAndWholeRuns) {
  CXML2CAgg converter;
  // The entity and the CDATA section split the run; it stays one text.
  ASSERT_EQ(Parse(converter, "<a>one &amp; <![CDATA[<1>]]> more<b/>two</a>"), 1);
  CAggArray& children = Children(converter.GetResult());
  ASSERT_EQ(children.size(), 3u);
  EXPECT_EQ(Entry(children[0], kText), "one & <1> more");
  EXPECT_EQ(Entry(children[1], kName), "b");
  EXPECT_EQ(Entry(children[2], kText), "two");
}

TEST_F(XmlToAgg, NamespacesOfElementsAndAttributes) {
  CXML2CAgg converter;
  ASSERT_EQ(Parse(converter,
                  "<r xmlns:p='http://u/'><p:c p:k='v' plain='w'/><d xmlns:q='urn:q'/><e/></r>"),
            1);
  CAgg& root = converter.GetResult();
  CAggArray& children = Children(root);
  ASSERT_EQ(children.size(), 3u);
  CAgg& c = children[0];
  EXPECT_EQ(Entry(c, kName), "c");
  EXPECT_EQ(Entry(c, kNameSpace), "http://u/");
  EXPECT_EQ(Attribute(c, "http://u/:k"), "v");
  EXPECT_EQ(Attribute(c, "plain"), "w");
  EXPECT_EQ(Attribute(c, "xmlns:p"), "<none>");
  EXPECT_EQ(Utf8(c.EntryByAtom(kNsDict.Get()).EntryByName("p")), "http://u/");
  // Declarations seen stay listed for later siblings.
  EXPECT_EQ(Utf8(children[2].EntryByAtom(kNsDict.Get()).EntryByName("q")), "urn:q");
  EXPECT_EQ(Entry(root, kNameSpace), "");
}

TEST_F(XmlToAgg, AnElementTakesItsOwnNamespace) {
  // Each first child is in urn:xy, named c, whatever else is declared.
  const char* documents[] = {
      "<r xmlns:a='urn:x' xmlns:b='urn:xy'><b:c/></r>",
      "<r xmlns='' xmlns:b='urn:xy'><b:c/></r>",
      "<r xmlns:b='urn:xy' xmlns='urn:x'><b:c/></r>",
      "<r xmlns='urn:xy'><c xmlns:a='urn:x'/></r>",
  };
  for (const char* document : documents) {
    SCOPED_TRACE(document);
    CXML2CAgg converter;
    ASSERT_EQ(Parse(converter, document), 1);
    CAgg& c = Children(converter.GetResult())[0];
    EXPECT_EQ(Entry(c, kName), "c");
    EXPECT_EQ(Entry(c, kNameSpace), "urn:xy");
  }
}

TEST_F(XmlToAgg, ChunksBuildTheSameTree) {
  const std::string document = "<a xmlns='urn:a'>one<b k='1'>two</b>three</a>";
  CXML2CAgg whole;
  ASSERT_EQ(Parse(whole, document), 1);
  CXML2CAgg pieces;
  for (std::size_t at = 0; at < document.size(); at += 3)
    ASSERT_EQ(pieces.ParseChunk(
                  document.data() + at,
                  static_cast<std::int32_t>(std::min<std::size_t>(3, document.size() - at)), false),
              1);
  ASSERT_EQ(pieces.ParseChunk(nullptr, 0, true), 1);
  EXPECT_TRUE(whole.GetResult() == pieces.GetResult());
}

TEST_F(XmlToAgg, FailuresAreReported) {
  struct Case {
    std::string document;
    bool ownError;
    const char* textPart;  // of the error text
  };
  std::string deep;
  for (int i = 0; i <= CXML2CAgg::kMaxDepth; ++i) deep += "<n>";
  const Case cases[] = {
      {"", false, "not well-formed"},
      {"<a><b></a>", false, "not well-formed"},
      {"<?xml version='1.0' encoding='x-klingon'?><a/>", true, "x-klingon"},
      {deep, true, "too deeply"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.document.substr(0, 60));
    CXML2CAgg converter;
    EXPECT_EQ(Parse(converter, c.document), 0);
    EXPECT_TRUE(converter.HasError());
    EXPECT_EQ(converter.HasOwnError(), c.ownError);
    const CTextStringPtr text(converter.GetErrorText());
    EXPECT_NE(Utf8Of(text.get()).find(c.textPart), std::string::npos) << Utf8Of(text.get());
  }
}

TEST_F(XmlToAgg, NestingUpToTheBoundIsRead) {
  std::string document;
  for (int i = 0; i < CXML2CAgg::kMaxDepth; ++i) document += "<n>";
  for (int i = 0; i < CXML2CAgg::kMaxDepth; ++i) document += "</n>";
  CXML2CAgg converter;
  EXPECT_EQ(Parse(converter, document), 1);
  EXPECT_FALSE(converter.HasError());
}

}  // namespace
}  // namespace vidadi
