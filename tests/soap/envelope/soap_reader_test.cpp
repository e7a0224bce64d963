// Parsed SOAP responses read into script values: literal and encoded
// styles, faults of both versions, references and their abuse.
#include "soap/envelope/soap_reader.h"
#include "soap/envelope/encoded_soap_reader.h"
#include "tests/soap/envelope/soap_test_support.h"

namespace vidadi {
namespace {

using namespace soap;
using namespace soap_testing;

using SoapReader = SoapTest;

// Leaves Envelope and Body open for kEnd to close. The xsd prefix is not bound here, so the
// xsi:type="xsd:int" values below also show that the reader takes it undeclared.
constexpr const char* kEnv11 =
    "<e:Envelope xmlns:e=\"http://schemas.xmlsoap.org/soap/envelope/\" "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xmlns:enc=\"http://schemas.xmlsoap.org/soap/encoding/\"><e:Body>";
constexpr const char* kEnd = "</e:Body></e:Envelope>";

std::string Env(const std::string& body) { return kEnv11 + body + kEnd; }

CAgg* Find(CAgg& dict, const std::string& key) { return FindMember(dict, key.c_str()); }

// The inputs are deliberately loose: a space before 42, TRUE in capitals, a line break inside the
// base64 text and a space between the hex pairs. The array items have three different names, i, j
// and k, and still count as items of one array.
TEST_F(SoapReader, EncodedValuesTakeTheirTypes) {
  const std::unique_ptr<CSOAPReader> reader =
      ReaderOf(true, Env("<r><n xsi:type=\"xsd:int\"> 42</n><f xsi:type=\"xsd:float\">1.5</f>"
                         "<b xsi:type=\"xsd:boolean\">TRUE</b><d xsi:type=\"xsd:double\">2.5</d>"
                         "<t xsi:type=\"xsd:dateTime\">2007-03-05T14:07:09.250Z</t>"
                         "<x xsi:type=\"xsd:base64Binary\">aGVs\nbG8=</x>"
                         "<h xsi:type=\"xsd:hexBinary\">68 69</h>"
                         "<a xsi:type=\"enc:Array\"><i>1</i><j>2</j><k>3</k></a></r>"));
  CAgg body = reader->ReadBody(nullptr);
  ASSERT_FALSE(reader->HasError()) << reader->GetErrorText();
  // r refers into body, so body has to stay alive while the members are checked.
  CAgg& r = *Find(body, "r");
  EXPECT_EQ(Find(r, "n")->GetKind(), kAggInt);
  EXPECT_EQ(Find(r, "n")->AsInt(), 42);
  EXPECT_DOUBLE_EQ(Find(r, "f")->AsDouble(), 1.5);
  EXPECT_TRUE(Find(r, "b")->AsBool());
  EXPECT_EQ(Find(r, "d")->GetKind(), kAggText);  // double stays text
  ASSERT_EQ(Find(r, "t")->GetKind(), kAggDate);
  // The fraction .250 of a second becomes 250 milliseconds.
  EXPECT_EQ(Find(r, "t")->AsDateTime().millisecond, 250);
  ASSERT_EQ(Find(r, "x")->GetKind(), kAggStream);
  // Passing false keeps ReadAll from closing a stream that the value inside r still refers to.
  EXPECT_EQ(ReadAll(Find(r, "x")->AsStream(), false), "hello");
  EXPECT_EQ(ReadAll(Find(r, "h")->AsStream(), false), "hi");
  ASSERT_EQ(Find(r, "a")->GetKind(), kAggArray);
  EXPECT_EQ(Find(r, "a")->AsArray().size(), 3u);
}

// One document is read in both styles to show how they build member keys. For the element b in
// namespace urn:a, the literal reader joins the two directly into "urn:ab", while the encoded one
// puts a colon between them, "urn:a:b".
TEST_F(SoapReader, KeysRepeatsAndNamespaces) {
  const std::string doc = Env(
      "<r xmlns:p=\"urn:a\"><p:b>1</p:b></r><s><v>1</v><v>2</v></s><u><v>1</v><w/><v>2</v></u>");
  CAgg literal = ReaderOf(false, doc)->ReadBody(nullptr);
  EXPECT_NE(Find(*Find(literal, "r"), "urn:ab"), nullptr);
  // All children of s share one name, so s turns into an array of two.
  CAgg& s = *Find(literal, "s");
  ASSERT_EQ(s.GetKind(), kAggArray);
  EXPECT_EQ(s.AsArray().size(), 2u);
  // With w between the two v elements, u stays a dictionary, and the later v replaces the earlier:
  // "2", not "1".
  EXPECT_EQ(TextOf(*Find(*Find(literal, "u"), "v")), "2");
  CAgg encoded = ReaderOf(true, doc)->ReadBody(nullptr);
  EXPECT_NE(Find(*Find(encoded, "r"), "urn:a:b"), nullptr);
}

// The first fault stands between two ordinary entries, the second has an empty faultstring and no
// actor, and the third uses the SOAP 1.2 names Code, Reason and Role. HasFault must hold even
// where the message is empty, so the text cannot serve as the sign of a fault.
TEST_F(SoapReader, FaultsOfBothVersionsEvenWithoutAMessage) {
  struct Case {
    const char* document;
    const char* code;
    const char* message;
    const char* actor;
  };
  const Case cases[] = {
      {"<e:Envelope xmlns:e=\"http://schemas.xmlsoap.org/soap/envelope/\"><e:Body><ok>1</ok>"
       "<e:Fault><faultcode>e:Server</faultcode><faultstring>broken</faultstring>"
       "<faultactor>urn:me</faultactor><detail><why>disk</why></detail></e:Fault><late/>"
       "</e:Body></e:Envelope>",
       "e:Server", "broken", "urn:me"},
      {"<e:Envelope xmlns:e=\"http://schemas.xmlsoap.org/soap/envelope/\"><e:Body><e:Fault>"
       "<faultcode>e:Client</faultcode><faultstring/></e:Fault></e:Body></e:Envelope>",
       "e:Client", "", ""},
      {"<e:Envelope xmlns:e=\"http://www.w3.org/2003/05/soap-envelope\"><e:Body><e:Fault>"
       "<e:Code><e:Value>e:Receiver</e:Value></e:Code><e:Reason><e:Text xml:lang=\"en\">gone"
       "</e:Text></e:Reason><e:Role>urn:r</e:Role><e:Detail><why>x</why></e:Detail></e:Fault>"
       "</e:Body></e:Envelope>",
       "e:Receiver", "gone", "urn:r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.document);
    const std::unique_ptr<CSOAPReader> reader = ReaderOf(false, c.document);
    CAgg body = reader->ReadBody(nullptr);
    EXPECT_TRUE(reader->HasFault());
    EXPECT_EQ(reader->GetFaultCode(), c.code);
    EXPECT_EQ(reader->GetFaultString(), c.message);
    EXPECT_EQ(reader->GetFaultActor(), c.actor);
    // Only the first document has a late element. It follows the fault, and entries after a fault
    // are not put into the body.
    EXPECT_EQ(Find(body, "late"), nullptr);
  }
}

// Covers an href that resolves, a loop of hrefs, and a small document whose expansion would be
// huge. The last two must end in HasError.
TEST_F(SoapReader, MultiReferencesResolveAndCyclesFail) {
  const std::unique_ptr<CSOAPReader> reader =
      ReaderOf(true, Env("<r><v href=\"#id1\"/></r><m id=\"id1\" enc:root=\"0\">"
                         "<n xsi:type=\"xsd:int\">7</n></m>"));
  CAgg body = reader->ReadBody(nullptr);
  ASSERT_FALSE(reader->HasError()) << reader->GetErrorText();
  // v has no content of its own: its href leads to the element with id1, whose member n then
  // appears under v.
  EXPECT_EQ(Find(*Find(*Find(body, "r"), "v"), "n")->AsInt(), 7);
  EXPECT_NE(Find(body, "m"), nullptr);  // the multi-reference element leaves its name

  // The loop runs r to a, a's child y to b, and b's child w back to a.
  const std::unique_ptr<CSOAPReader> cyclic =
      ReaderOf(true, Env("<r href=\"#a\"/><x id=\"a\" enc:root=\"0\"><y href=\"#b\"/></x>"
                         "<z id=\"b\" enc:root=\"0\"><w href=\"#a\"/></z>"));
  cyclic->ReadBody(nullptr);
  EXPECT_TRUE(cyclic->HasError());

  // Each level refers to the next twice: the expansion doubles per level.
  std::string doubling = "<r href=\"#l0\"/>";
  // Levels 0 to 29 each hold two references to the next one, so following them all from l0 would
  // reach the leaf 2^30 times, over a billion copies from about thirty short elements. The reader
  // has to stop with an error before that.
  for (int level = 0; level < 30; ++level)
    doubling += "<x id=\"l" + std::to_string(level) + "\" enc:root=\"0\"><a href=\"#l" +
                std::to_string(level + 1) + "\"/><b href=\"#l" + std::to_string(level + 1) +
                "\"/></x>";
  // The leaf ends the chain, so this document has no cycle and a check for cycles alone would let
  // it through.
  doubling += "<x id=\"l30\" enc:root=\"0\">leaf</x>";
  const std::unique_ptr<CSOAPReader> bomb = ReaderOf(true, Env(doubling));
  bomb->ReadBody(nullptr);
  EXPECT_TRUE(bomb->HasError());
}

// The page is well-formed XML, so ReaderOf accepts it and the failure comes from ReadBody. It is
// raised as a host error, which CatchHostError returns as a non-zero code, unlike the reference
// failures above that are read from HasError.
TEST_F(SoapReader, NotAnEnvelopeRaises) {
  const std::unique_ptr<CSOAPReader> reader = ReaderOf(false, "<html><body/></html>");
  EXPECT_NE(CatchHostError([&] { reader->ReadBody(nullptr); }), 0);
}

// Covers the two settings that change what ReadBody returns: message style gives an array
// describing the body's elements, XML style a stream of the document's text.
TEST_F(SoapReader, MessageAndXmlStyles) {
  const std::string doc =
      Env("<p:r xmlns:p=\"urn:a\" k=\"v\"><c>t</c><d>a &lt; b &amp; c</d></p:r>");
  const std::unique_ptr<CSOAPReader> message = ReaderOf(false, doc);
  message->SetMessageStyle(true);
  CAgg described = message->ReadBody(nullptr);
  ASSERT_EQ(described.GetKind(), kAggArray);
  CAgg& first = described.AsArray()[0];
  // The name has a colon after the namespace even though this reader is literal, whose dictionary
  // keys have none.
  EXPECT_EQ(TextOf(*Find(first, "soapName")), "urn:a:r");
  EXPECT_EQ(TextOf(*Find(*Find(first, "soapAttributes"), "k")), "v");
  // Asked for as XML, a reply of either style comes as its text, values undecoded.
  const std::string typed = Env("<r><n xsi:type=\"xsd:int\">42</n><d>a &lt; b &amp; c</d></r>");
  for (const bool encoded : {false, true}) {
    SCOPED_TRACE(encoded ? "encoded" : "literal");
    const std::unique_ptr<CSOAPReader> xml = ReaderOf(encoded, encoded ? typed : doc);
    xml->SetXMLStyle(true);
    CAgg text = xml->ReadBody(nullptr);
    ASSERT_FALSE(xml->HasError()) << xml->GetErrorText();
    ASSERT_EQ(text.GetKind(), kAggStream);
    const std::string written = ReadAll(text.AsStream(), false);
    EXPECT_TRUE(written.starts_with("<?xml")) << written;
    // The encoded check begins at the ">" before 42, so it does not depend on how the type
    // attribute is written out.
    EXPECT_NE(written.find(encoded ? ">42</n>" : "<c>t</c>"), std::string::npos) << written;
    // Its texts were decoded when the reply was read: written again, they are escaped.
    EXPECT_NE(written.find("<d>a &lt; b &amp; c</d>"), std::string::npos) << written;
  }
}

}  // namespace
}  // namespace vidadi
