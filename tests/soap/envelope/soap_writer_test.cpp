// SOAP envelopes written from request values: both styles, both versions,
// the control keys and their errors.
#include "soap/envelope/soap_writer.h"
#include "tests/soap/envelope/soap_test_support.h"

namespace vidadi {
namespace {

using namespace soap;
using namespace soap_testing;

using SoapWriter = SoapTest;

// Result of one write. When the write fails, text stays empty and error takes the writer's
// message.
struct Written {
  std::string text;
  std::string error;
};

// Runs a writer from settings to finished text. Order, namespace and version are set before Write.
// A failure can come as a raised host error or through HasError, and both end up in error, so the
// tests need not know which one a bad value causes.
Written WriteWith(WriterStyle style, const CAgg& header, const CAgg& request,
                  SoapVersion version = kSoap11, const std::string& nameSpace = "",
                  const CAgg& order = CAgg()) {
  const std::unique_ptr<CSOAPWriter> writer = NewSOAPWriter(style, header, request);
  writer->SetParamOrder(order);
  writer->SetNamespace(nameSpace);
  writer->SetVersion(version);
  Written out;
  SXStream stream = nullptr;
  if (CatchHostError([&] { stream = writer->Write(); }) != 0 || writer->HasError()) {
    out.error = writer->GetErrorText();
    return out;
  }
  // ReadAll closes the stream here, as its close argument defaults to true.
  out.text = ReadAll(stream);
  return out;
}

// Builds a request with one operation holding inputString "Hi". A namespace may be part of the
// operation's name: "urn:example:echo:echoString" is split at its last colon by the writer.
CAgg EchoRequest(const std::string& operation) {
  CAgg request;
  Member(Member(request, operation), "inputString") = Text("Hi");
  return request;
}

// The whole text is compared for SOAP 1.1, so attribute order and the line breaks after closing
// tags count too. The encoded form declares SOAP-ENC, sets encodingStyle on the operation and
// types each value; the literal form has none of these.
TEST_F(SoapWriter, EncodedAndLiteralEnvelopesAsTheStandardFormsShowThem) {
  EXPECT_EQ(WriteWith(kEncodedStyle, CAgg(), EchoRequest("urn:example:echo:echoString")).text,
            "<?xml version=\"1.0\"?>\n"
            "<SOAP-ENV:Envelope xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\" "
            "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
            "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
            "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><SOAP-ENV:Body>"
            "<ns0:echoString SOAP-ENV:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\" "
            "xmlns:ns0=\"urn:example:echo\"><inputString xsi:type=\"xsd:string\">Hi</inputString>\n"
            "</ns0:echoString>\n</SOAP-ENV:Body>\n</SOAP-ENV:Envelope>");
  // The operation name has no namespace here, so the one given to SetNamespace becomes the default
  // xmlns of the element, with no prefix.
  EXPECT_EQ(
      WriteWith(kLiteralStyle, CAgg(), EchoRequest("echoString"), kSoap11, "urn:example:echo").text,
      "<?xml version=\"1.0\"?>\n"
      "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
      "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
      "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><SOAP-ENV:Body>"
      "<echoString xmlns=\"urn:example:echo\"><inputString>Hi</inputString>\n"
      "</echoString>\n</SOAP-ENV:Body>\n</SOAP-ENV:Envelope>");
  // Version 1.2 keeps the SOAP-ENV prefix but binds it to another address, and the encoding
  // address changes with it.
  const std::string soap12 =
      WriteWith(kEncodedStyle, CAgg(), EchoRequest("urn:example:echo:echoString"), kSoap12).text;
  EXPECT_NE(soap12.find("xmlns:SOAP-ENV=\"http://www.w3.org/2003/05/soap-envelope\""),
            std::string::npos);
  EXPECT_NE(soap12.find("encodingStyle=\"http://www.w3.org/2003/05/soap-encoding\""),
            std::string::npos);
}

// The item type is named only when the items agree: two strings give xsd:string[2], and adding an
// integer turns it into xsd:ur-type[3]. SOAP 1.2 splits the same facts into arraySize and
// itemType. The double spaces in the expected texts are part of the output.
TEST_F(SoapWriter, ArraysCarryTheirItemTypeAndCount) {
  CAgg request;
  CAgg& list = Member(Member(request, "op"), "list");
  list.AsArray().PushBack(Text("a"));
  list.AsArray().PushBack(Text("b"));
  EXPECT_NE(
      WriteWith(kEncodedStyle, CAgg(), request)
          .text.find(
              "<list  SOAP-ENC:arrayType=\"xsd:string[2]\"  xsi:type=\"SOAP-ENC:Array\">"
              "<item xsi:type=\"xsd:string\">a</item>\n<item xsi:type=\"xsd:string\">b</item>\n"
              "</list>"),
      std::string::npos);
  EXPECT_NE(WriteWith(kEncodedStyle, CAgg(), request, kSoap12)
                .text.find("<list  SOAP-ENC:arraySize=\"2\"  SOAP-ENC:itemType=\"xsd:string\"  "
                           "xsi:type=\"SOAP-ENC:Array\">"),
            std::string::npos);
  // list refers into request, so this third item is seen by the next write without building the
  // request again.
  list.AsArray().PushBack(CAgg(std::int32_t{3}));
  EXPECT_NE(WriteWith(kEncodedStyle, CAgg(), request).text.find("xsd:ur-type[3]"),
            std::string::npos);
}

// One request goes through both styles, so each value can be compared with and without its type.
// Plain text is escaped, while text under soapValue is written as it stands.
TEST_F(SoapWriter, ValuesEscapedRawOrTyped) {
  CAgg request;
  CAgg& op = Member(request, "op");
  Member(op, "a") = Text("x<y & \"z\"");
  Member(Member(op, "b"), "soapValue") = Text("<raw/>");
  Member(op, "c") = CAgg(1.5);
  Member(op, "d") = CAgg(true);
  Member(op, "e") = BytesStream("hello");
  Member(op, "f") = CAgg(40.0);
  const std::string literal = WriteWith(kLiteralStyle, CAgg(), request).text;
  EXPECT_NE(literal.find("<a>x&lt;y &amp; &quot;z&quot;</a>"), std::string::npos) << literal;
  EXPECT_NE(literal.find("<b><raw/></b>"), std::string::npos) << literal;
  EXPECT_NE(literal.find("<c>1.500000</c>"), std::string::npos) << literal;
  // Script numbers arrive as doubles: where no type is named, whole ones are written whole.
  EXPECT_NE(literal.find("<f>40</f>"), std::string::npos) << literal;
  EXPECT_NE(literal.find("<d>true</d>"), std::string::npos) << literal;
  // Stream contents are written as base64, so "hello" becomes aGVsbG8=.
  EXPECT_NE(literal.find("<e>aGVsbG8=</e>"), std::string::npos) << literal;
  Member(op, "e") = BytesStream("hello");  // the first was read
  const std::string encoded = WriteWith(kEncodedStyle, CAgg(), request).text;
  EXPECT_NE(encoded.find("<c xsi:type=\"xsd:float\">1.500000</c>"), std::string::npos) << encoded;
  EXPECT_NE(encoded.find("<e xsi:type=\"SOAP-ENC:base64\">aGVsbG8=</e>"), std::string::npos);
  // Typed xsd:float, a whole number is written as a float.
  EXPECT_NE(encoded.find("<f xsi:type=\"xsd:float\">40.000000</f>"), std::string::npos) << encoded;
}

// The prefix is declared on the element that uses it: x is in the same namespace as its parent op,
// yet gets its own ns1. The xsd prefix is already bound on the envelope, so xsd:int keeps its name
// and needs no new declaration.
TEST_F(SoapWriter, NamesPrefixesAndAttributesAreEscapedOnce) {
  CAgg request;
  CAgg& op = Member(request, "urn:a:op");
  Member(op, "urn:a:x") = Text("1");
  Member(op, "xsd:int") = Text("2");
  CAgg& attributed = Member(op, "y");
  // Escaping twice would turn the quote into &amp;quot; and the expected attribute below would not
  // be found.
  Member(Member(attributed, "soapAttributes"), "note") = Text("a\"b<c&d");
  Member(attributed, "soapValue") = Text("v");
  const std::string text = WriteWith(kLiteralStyle, CAgg(), request).text;
  EXPECT_NE(text.find("<ns0:op xmlns:ns0=\"urn:a\">"), std::string::npos) << text;
  EXPECT_NE(text.find("<ns1:x xmlns:ns1=\"urn:a\">1</ns1:x>"), std::string::npos) << text;
  EXPECT_NE(text.find("<xsd:int>2</xsd:int>"), std::string::npos) << text;
  EXPECT_NE(text.find("<y note=\"a&quot;b&lt;c&amp;d\">v</y>"), std::string::npos) << text;
}

// The order lists b and a but not c. In the encoded style it both sorts and selects, so c is
// dropped; the literal style ignores it and writes a, b and c as they were added.
TEST_F(SoapWriter, ParameterOrderAppliesToEncodedOperationsOnly) {
  CAgg request;
  CAgg& op = Member(request, "op");
  Member(op, "a") = Text("1");
  Member(op, "b") = Text("2");
  Member(op, "c") = Text("3");
  CAgg order;
  order.AsArray().PushBack(Text("b"));
  order.AsArray().PushBack(Text("a"));
  const std::string encoded = WriteWith(kEncodedStyle, CAgg(), request, kSoap11, "", order).text;
  // Encoded elements carry an xsi:type attribute, so the search is for "<b " with a space; literal
  // ones are found by "<b>".
  EXPECT_LT(encoded.find("<b "), encoded.find("<a "));
  EXPECT_EQ(encoded.find("<c "), std::string::npos);
  const std::string literal = WriteWith(kLiteralStyle, CAgg(), request, kSoap11, "", order).text;
  EXPECT_LT(literal.find("<a>"), literal.find("<b>"));
  EXPECT_NE(literal.find("<c>"), std::string::npos);
}

// In a header entry, soapActor and soapMustUnderstand become attributes and soapValue becomes the
// content; the boolean true is written as "1".
TEST_F(SoapWriter, HeaderEntriesAndEmptyValues) {
  CAgg header;
  CAgg& entry = Member(header, "urn:h:session");
  Member(entry, "soapActor") = Text("http://next");
  Member(entry, "soapMustUnderstand") = CAgg(true);
  Member(entry, "soapValue") = Text("42");
  const std::string text = WriteWith(kLiteralStyle, header, CAgg()).text;
  EXPECT_NE(text.find("<SOAP-ENV:Header><ns0:session SOAP-ENV:actor=\"http://next\" "
                      "SOAP-ENV:mustUnderstand=\"1\" xmlns:ns0=\"urn:h\">42</ns0:session>"),
            std::string::npos)
      << text;
  // An empty request still gives a Body element: plain in the literal style, marked xsi:nil in the
  // encoded one. An empty header leaves the Header element out altogether.
  EXPECT_NE(text.find("<SOAP-ENV:Body/>"), std::string::npos) << text;
  EXPECT_NE(WriteWith(kEncodedStyle, CAgg(), CAgg()).text.find("<SOAP-ENV:Body xsi:nil=\"true\"/>"),
            std::string::npos);
  EXPECT_EQ(WriteWith(kLiteralStyle, CAgg(), CAgg()).text.find("Header"), std::string::npos);
}

// Every case gives one control key a value the writer must refuse. The result has to be an error
// with no text at all, so a partly written message does not count as a refusal.
TEST_F(SoapWriter, BadControlKeysStopTheMessage) {
  struct Case {
    const char* why;
    WriterStyle style;
    bool inHeader;
    const char* key;
    CAgg value;
  };
  // A soapQName array holding a single text, refused in the qname case below.
  CAgg shortName;
  shortName.AsArray().PushBack(Text("urn:only"));
  const Case cases[] = {
      {"name", kEncodedStyle, false, "soapName", CAgg(std::int32_t{1})},
      {"type", kEncodedStyle, false, "soapType", CAgg(true)},
      {"value", kEncodedStyle, false, "soapValue", CAgg(std::int32_t{1})},
      {"href", kLiteralStyle, false, "soapHREF", CAgg(std::int32_t{1})},
      {"qname", kLiteralStyle, false, "soapQName", shortName},
      {"actor", kLiteralStyle, true, "soapActor", Text("")},
      {"understand", kLiteralStyle, true, "soapMustUnderstand", Text("yes")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    CAgg value;
    // Builds {entry: {key: value}}, which is then passed as the header or as the request,
    // depending on inHeader.
    Member(Member(value, "entry"), c.key) = c.value;
    const Written out =
        c.inHeader ? WriteWith(c.style, value, CAgg()) : WriteWith(c.style, CAgg(), value);
    EXPECT_TRUE(out.text.empty());
    EXPECT_FALSE(out.error.empty());
  }
  // An actor below a header entry is misplaced.
  CAgg header;
  // The actor sits one level too deep, under inner; directly under entry it would be accepted, as
  // the header test above shows.
  Member(Member(Member(header, "entry"), "inner"), "soapActor") = Text("x");
  EXPECT_FALSE(WriteWith(kLiteralStyle, header, CAgg()).error.empty());
  // Outside a header, soapActor is an ordinary member.
  CAgg request;
  Member(Member(request, "op"), "soapActor") = Text("x");
  EXPECT_NE(WriteWith(kLiteralStyle, CAgg(), request).text.find("<soapActor>x</soapActor>"),
            std::string::npos);
}

// The request must be a stream and is copied byte for byte; the header is not written. The
// explicit length 4 keeps the zero byte and what follows it, as a plain C string would end after
// "a".
TEST_F(SoapWriter, RawWriterSendsTheStreamAsItIs) {
  EXPECT_EQ(WriteWith(kRawStyle, Text("ignored"), BytesStream(std::string("a\0b<", 4))).text,
            std::string("a\0b<", 4));
}

}  // namespace
}  // namespace vidadi
