// The parser's namespace scope and what it does with entities.
#include "tests/soap/xml/xml_test_support.h"

namespace vidadi {
namespace {

using namespace xml_testing;

using XmlParser = XmlTest;

/// Notes, at each element start, the innermost URI of the prefix "p".
class ScopeRecorder : public CXMLParser {
 public:
  // One entry for each start tag in document order, "-" where the prefix is not declared.
  std::vector<std::string> seen;
  // Appended to, since a parser may deliver one run of text in several calls.
  std::string text;

 protected:
  void StartElement(const char* /*name*/, const char** /*attributes*/) override {
    // Outer declarations of a prefix stay in the scope beside inner ones, and the last of the
    // range is the innermost. At b the range holds urn:1 and urn:2, which gives urn:2.
    const auto [first, last] = namespaceScope().equal_range("p");
    // The range must be tested for emptiness first, as std::prev needs an element before last.
    seen.push_back(first == last ? "-" : std::prev(last)->second);
  }
  void CharacterData(const char* bytes, std::int32_t length) override {
    text.append(bytes, static_cast<std::size_t>(length));
  }
};

TEST_F(XmlParser, InnerDeclarationsEndWithTheirElement) {
  ScopeRecorder parser;
  const std::string document =
      "<r xmlns:p='urn:1'><a xmlns:p='urn:2'><b/></a><c/></r><!-- after -->";
  ASSERT_EQ(parser.ParseChunk(document.data(), static_cast<std::int32_t>(document.size()), true),
            1);
  // The entries belong to r, a, b and c: a sees its own declaration already at its start, and c
  // sees urn:1 again because a has ended.
  EXPECT_EQ(parser.seen, (std::vector<std::string>{"urn:1", "urn:2", "urn:2", "urn:1"}));
  EXPECT_TRUE(parser.namespaceScope().empty());
}

TEST_F(XmlParser, EntitiesAreExpandedButNeverLoaded) {
  ScopeRecorder parser;
  const std::string document =
      "<!DOCTYPE r [<!ENTITY in 'inside'><!ENTITY out SYSTEM 'file:///etc/passwd'>]>"
      "<r>&in;|&out;</r>";
  EXPECT_EQ(parser.ParseChunk(document.data(), static_cast<std::int32_t>(document.size()), true),
            1);
  // The internal entity is replaced by its text, while the external one adds nothing and is no
  // error either.
  EXPECT_EQ(parser.text, "inside|");
  EXPECT_FALSE(parser.HasError());
}

/// Raises a host error at the second element.
class RaisingParser : public CXMLParser {
 public:
  int starts = 0;

 protected:
  void StartElement(const char* /*name*/, const char** /*attributes*/) override {
    // The first start is r, so the error is raised at a.
    if (++starts == 2) RaiseHostError(kErrBadParameter, "raised by the test");
  }
};

TEST_F(XmlParser, AnErrorRaisedByAnEventStopsTheParseAndTravelsOn) {
  RaisingParser parser;
  const std::string document = "<r><a/><b/><c/></r>";
  // A value that stays only if ParseChunk never returns, since the assignment is skipped when the
  // error travels out.
  std::int32_t status = -1;
  EXPECT_EQ(CatchHostError([&] {
              status = parser.ParseChunk(document.data(),
                                         static_cast<std::int32_t>(document.size()), true);
            }),
            kErrBadParameter);
  EXPECT_EQ(status, -1);  // raised, not answered
  // Neither b nor c was reported after the error.
  EXPECT_EQ(parser.starts, 2);
  EXPECT_TRUE(parser.HasError());
}

TEST_F(XmlParser, SplitsExpandedNames) {
  // The namespace has colons of its own, so the expanded name needs a separator that can be told
  // from them.
  const std::string expanded = std::string("http://a:b/") + CXMLParser::kNamespaceSeparator + "x";
  const CXMLParser::ExpandedName name = CXMLParser::SplitExpandedName(expanded.c_str());
  EXPECT_EQ(Utf8Of(name.localName.get()), "x");
  EXPECT_EQ(Utf8Of(name.nameSpace.get()), "http://a:b/");
  // The joined form uses a colon, the same form as the attribute keys of the element trees.
  EXPECT_EQ(Utf8Of(CXMLParser::QualifyAttributeName(expanded.c_str()).get()), "http://a:b/:x");
  EXPECT_EQ(Utf8Of(CXMLParser::QualifyAttributeName("plain").get()), "plain");
}

}  // namespace
}  // namespace vidadi
