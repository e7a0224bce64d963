// Documents parsed into element trees.
#include <malloc.h>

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

  // Elements share their declarations until one changes: a change, in the
  // tree or in a copy of it, stays in that element.
  CAgg copy = root;
  CAgg& e = children[2].EntryByAtom(kNsDict.Get());
  e.EntryByName("p") = CAgg(TextFromUtf8(std::string("urn:changed")).get());
  e.EntryByName("z") = CAgg(TextFromUtf8(std::string("urn:z")).get());
  Children(copy)[1].EntryByAtom(kNsDict.Get()).EntryByName("q").Clear();
  EXPECT_EQ(Utf8(e.EntryByName("p")), "urn:changed");
  EXPECT_EQ(Utf8(children[1].EntryByAtom(kNsDict.Get()).EntryByName("p")), "http://u/");
  EXPECT_EQ(Utf8(children[1].EntryByAtom(kNsDict.Get()).EntryByName("q")), "urn:q");
  EXPECT_FALSE(children[1].EntryByAtom(kNsDict.Get()).HasEntryByName("z"));
  EXPECT_EQ(Utf8(Children(copy)[2].EntryByAtom(kNsDict.Get()).EntryByName("p")), "http://u/");
  EXPECT_EQ(Children(copy)[1].EntryByAtom(kNsDict.Get()).EntryByName("q").GetKind(), kAggEmpty);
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
  // Entities that expand to a thousand million copies of a word.
  std::string laughs = "<!DOCTYPE l [<!ENTITY e0 'lol'>";
  for (int level = 1; level <= 9; ++level) {
    laughs += "<!ENTITY e" + std::to_string(level) + " '";
    for (int i = 0; i < 10; ++i) laughs += "&e" + std::to_string(level - 1) + ";";
    laughs += "'>";
  }
  laughs += "]><l>&e9;</l>";
  const Case cases[] = {
      {"", false, "not well-formed"},
      {"<a><b></a>", false, "not well-formed"},
      {"<?xml version='1.0' encoding='x-klingon'?><a/>", true, "x-klingon"},
      {deep, true, "too deeply"},
      {laughs, true, "such entities are refused"},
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

TEST_F(XmlToAgg, ADocumentTypeWithoutEntitiesIsRead) {
  CXML2CAgg converter;
  EXPECT_EQ(Parse(converter, "<!DOCTYPE rss SYSTEM 'rss-0.91.dtd'><rss>a &amp; b</rss>"), 1);
  EXPECT_FALSE(converter.HasError());
}

long HeapInUse() {
  const struct mallinfo2 heap = mallinfo2();
  return static_cast<long>(heap.uordblks + heap.hblkhd);
}

/// Parses in the pieces a reply arrives in: the engine copies each piece, so
/// what stays on the heap is the tree.
void ParseInPieces(CXML2CAgg& converter, const std::string& document) {
  constexpr std::size_t kPiece = 16 * 1024;
  for (std::size_t at = 0; at < document.size(); at += kPiece)
    if (converter.ParseChunk(document.data() + at,
                             static_cast<std::int32_t>(std::min(kPiece, document.size() - at)),
                             false) != 1)
      return;
  converter.ParseChunk(document.data(), 0, true);
}

TEST_F(XmlToAgg, TheTreeTakesAtMostItsBudgetWhateverTheShape) {
  // Tiny nodes cost hundreds of bytes each: such a document is refused once
  // its tree would pass the budget; one large text fits.
  struct Case {
    const char* shape;
    std::string head, unit, tail;
    int count;
    bool refused;
  };
  const Case cases[] = {
      {"siblings", "<r>", "<i>1</i>", "</r>", 600000, true},
      {"empty siblings", "<r>", "<i/>", "</r>", 1000000, true},
      {"namespaced siblings",
       "<r xmlns:a='urn:aaaa' xmlns:b='http://example.org/b' xmlns:c='urn:c'>", "<a:i>1</a:i>",
       "</r>", 400000, true},
      {"attributes", "<r>", "<i a='1' b='2' c='3'/>", "</r>", 300000, true},
      {"nested", "", "<n><m/>", "", 500, false},
      {"one text", "<r>", std::string(1 << 20, 'x'), "</r>", 24, false},
      {"text and elements", "<r>", "<t>" + std::string(512, 'y') + "</t>", "</r>", 20000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    std::string document = c.head;
    for (int i = 0; i < c.count; ++i) document += c.unit;
    if (std::string(c.shape) == "nested")
      for (int i = 0; i < c.count; ++i) document += "</n>";
    document += c.tail;
    const long before = HeapInUse();
    CXML2CAgg converter;
    ParseInPieces(converter, document);
    const long taken = HeapInUse() - before;
    // The estimate of each node is near what it takes; a quarter more is
    // allowed for the allocator's rounding.
    const long budget =
        CXML2CAgg::kTreeCostFactor * static_cast<long>(document.size()) + CXML2CAgg::kTreeAllowance;
    EXPECT_LT(taken, budget + budget / 4) << taken << " bytes for " << document.size();
    EXPECT_EQ(converter.HasError(), c.refused);
    if (c.refused) {
      EXPECT_TRUE(converter.HasOwnError());
      const CTextStringPtr text(converter.GetErrorText());
      EXPECT_NE(Utf8Of(text.get()).find("3 times its size"), std::string::npos)
          << Utf8Of(text.get());
    }
  }
}

TEST_F(XmlToAgg, ALongRunIsStoredWholeWhateverItsBytes) {
  // Runs of several mebibytes, single-byte and with a two-byte character
  // across a piece's edge, come out as they went in.
  std::string ascii(3 << 20, 'a');
  for (std::size_t i = 0; i < ascii.size(); i += 4097) ascii[i] = static_cast<char>('b' + i % 20);
  std::string accented = ascii;
  accented.replace((1 << 20) - 1, 2, "\xC3\xA9");
  for (const std::string* text : {&ascii, &accented}) {
    CXML2CAgg converter;
    ParseInPieces(converter, "<a>" + *text + "<b/>tail</a>");
    ASSERT_FALSE(converter.HasError());
    CAggArray& children = Children(converter.GetResult());
    ASSERT_EQ(children.size(), 3u);
    EXPECT_TRUE(Entry(children[0], kText) == *text);
    EXPECT_EQ(Entry(children[2], kText), "tail");
  }
}

/// Takes the children of the root that carry an "id" attribute, keeping
/// their ids; refuses the document at the one named "stop".
class TakeWithId : public CXMLElementTaker {
 public:
  explicit TakeWithId(CXML2CAgg& converter) : converter_(converter) {}
  bool TakeElement(std::int32_t depth, CAgg& element, CAgg& parent) override {
    if (depth != 1) return false;
    EXPECT_EQ(&parent, &converter_.GetResult());
    const std::string id = Attribute(element, "id");
    if (id == "<none>") return false;
    if (id == "stop")
      converter_.Refuse(TextFromUtf8(std::string("stopped at the item named stop")));
    if (ids.size() < 3 || id == "last") ids.push_back(id);
    ++taken;
    return true;
  }
  std::vector<std::string> ids;
  long taken = 0;

 private:
  CXML2CAgg& converter_;
};

TEST_F(XmlToAgg, ElementsATakerTakesLeaveTheTreeAndItsBudget) {
  // Ten times what the tree may hold at once, in items the taker takes; the
  // elements it leaves, and the text between, stay where they were.
  const std::string unit = "<item id='n'><a>1</a><b x='2'/></item>";
  std::string document = "<r><head>h</head>";
  const long count = 10 * (CXML2CAgg::kTreeAllowance / 2000);
  for (long i = 0; i < count; ++i) document += unit;
  document += "<item id='last'/>between<tail/></r>";
  const long before = HeapInUse();
  CXML2CAgg converter;
  TakeWithId taker(converter);
  converter.SetElementTaker(&taker);
  ParseInPieces(converter, document);
  EXPECT_LT(HeapInUse() - before, CXML2CAgg::kTreeAllowance);
  ASSERT_FALSE(converter.HasError());
  EXPECT_EQ(taker.taken, count + 1);
  EXPECT_EQ(taker.ids, (std::vector<std::string>{"n", "n", "n", "last"}));
  CAggArray& left = Children(converter.GetResult());
  ASSERT_EQ(left.size(), 3u);
  EXPECT_EQ(Entry(left[0], kName), "head");
  EXPECT_EQ(Entry(left[1], kText), "between");
  EXPECT_EQ(Entry(left[2], kName), "tail");

  // A taker's refusal ends the parse with its reason, as this class's error.
  CXML2CAgg refused;
  TakeWithId refusing(refused);
  refused.SetElementTaker(&refusing);
  ParseInPieces(refused, "<r><item id='1'/><item id='stop'/><item id='3'/></r>");
  EXPECT_TRUE(refused.HasOwnError());
  const CTextStringPtr text(refused.GetErrorText());
  EXPECT_EQ(Utf8Of(text.get()), "stopped at the item named stop");
  EXPECT_EQ(refusing.taken, 2);
}

}  // namespace
}  // namespace vidadi
