// Scripts in batch runs call the SOAP test service: decoded replies, WSDL
// proxies, faults and network errors as script errors, attachments both ways.
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/e2e/batch_folder_test.h"
#include "tests/soap/e2e/soap_peer_process.h"

namespace verdant::e2e {
namespace {

// Fixture for tests that run one batch script and then search its printed output. GoogleTest
// builds a new fixture for each test, so no test shares peer_ with another.
class SoapBatch : public BatchFolderTest {
 protected:
  SoapBatch() : BatchFolderTest("soap", 200) {}

  /// Runs the script with `URL` bound to the service's base; answers its output.
  ProgramRun Run(const std::string& body) {
    // The binding takes the first line of the script, so the body's own lines start after it.
    // Scripts append a path to URL, as in URL + "/soap11".
    return Batch("var URL = \"" + peer_.Url("") + "\";\n" + body, "in.pdf");
  }

  SoapPeer peer_;
};

// Sends the same echo once per protocol version, then a sum. The text holds a non-ASCII letter and
// the characters <&>, which XML has to escape, so it comes back equal only if encoding and
// decoding agree.
TEST_F(SoapBatch, RequestsDecodeTheirRepliesInBothVersions) {
  REQUIRE_SOAP_PEER(peer_);
  const ProgramRun run = Run(R"(
    for (var v of ["1.1", "1.2"]) {
      var r = SOAP.request({cURL: URL + (v == "1.1" ? "/soap11" : "/soap12"), bEncoded: false,
        cVersion: v, cNamespace: "urn:vidadi:test",
        oRequest: {"urn:vidadi:test:echoString": {text: "h\u00e9llo <&> " + v}}});
      console.log(JSON.stringify(r));
    }
    var sum = SOAP.request({cURL: URL + "/soap11", bEncoded: false, cNamespace: "urn:vidadi:test",
      oRequest: {addIntegers: {a: 2, b: 40}}});
    console.log(JSON.stringify(sum));
  )");
  ASSERT_EQ(run.status, 0) << run.err;
  // The reply's key is the namespace urn:vidadi:test directly followed by the element name, with
  // no colon between. The raw string hands the script an escape for the accented letter, while
  // this literal holds the letter itself.
  EXPECT_NE(run.out.find("\"urn:vidadi:testechoStringResult\":\"h\u00e9llo <&> 1.1\""),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("h\u00e9llo <&> 1.2"), std::string::npos) << run.out;
  // The sum 2 + 40 comes back as the string "42", not a number: the inner quotes are part of what
  // is expected.
  EXPECT_NE(run.out.find("\"urn:vidadi:testaddIntegersResult\":\"42\""), std::string::npos)
      << run.out;
}

// The proxy's method answers the bare value, unlike SOAP.request, whose reply is an object keyed
// by element name. A description that cannot be fetched gives undefined and throws nothing, so the
// script reaches its last line.
TEST_F(SoapBatch, ConnectMakesMethodsFromTheDescription) {
  REQUIRE_SOAP_PEER(peer_);
  const ProgramRun run = Run(R"(
    var service = SOAP.connect(URL + "/soap11?wsdl");
    console.log(Object.keys(service).sort().join(","));
    console.log("echo=" + service.echoString({text: "by proxy"}));
    console.log("none=" + SOAP.connect(URL + "/missing"));
  )");
  ASSERT_EQ(run.status, 0) << run.err;
  // The script sorts the names, so the order in which the description lists them does not matter.
  EXPECT_NE(run.out.find("addIntegers,echoString,failWith"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("echo=by proxy"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("none=undefined"), std::string::npos) << run.out;
}

TEST_F(SoapBatch, ADescriptionThatCannotBeHadIsNamedInTheLog) {
  REQUIRE_SOAP_PEER(peer_);
  struct Case {
    std::string url;
    std::string warning;  // what the log says of it, up to the reason's first words
  };
  // Two ways to get no description (a path the service answers without one, and a port that
  // refuses the connection) and one where something arrives but cannot be read. The first two are
  // logged as a failed fetch, the last as a failed read.
  const std::vector<Case> cases{
      {peer_.Url("/missing"),
       "fetch a service description (" + peer_.Url("/missing") + "): no description came from it"},
      {"http://127.0.0.1:1/none?wsdl",
       "fetch a service description (http://127.0.0.1:1/none?wsdl): no description came from it"},
      {peer_.Url("/bad"), "read a service description (" + peer_.Url("/bad") + "): "},
  };
  std::string script;
  for (const Case& one : cases)
    script += "console.log(\"got \" + typeof SOAP.connect(\"" + one.url + "\"));\n";
  // Batch is called directly because the URLs are already complete. All three connects share one
  // run, which also shows that a failed one does not stop the next.
  const ProgramRun run = Batch(script, "in.pdf");
  ASSERT_EQ(run.status, 0) << run.err;
  for (const Case& one : cases) {
    SCOPED_TRACE(one.url);
    EXPECT_NE(run.out.find("Vidadi: " + one.warning), std::string::npos) << run.out;
  }
}

// Each call has its own try block, so one run covers them all: a SOAP fault, an HTTP error status,
// a refused connection, two arguments that are rejected, and a one-way send that cannot connect.
TEST_F(SoapBatch, FaultsAndNetworkFailuresAreNamedScriptErrors) {
  REQUIRE_SOAP_PEER(peer_);
  const ProgramRun run = Run(R"(
    try {
      SOAP.request({cURL: URL + "/soap11", bEncoded: false, cNamespace: "urn:vidadi:test",
        oRequest: {"urn:vidadi:test:failWith": {message: "boom"}}});
    } catch (e) {
      console.log(e.name + "|" + e.message + "|" + e.faultCode + "|" + e.faultActor + "|" +
                  JSON.stringify(e.faultDetail));
    }
    try { SOAP.request({cURL: URL + "/nothing", oRequest: {}}); }
    catch (e) { console.log(e.name + "|" + e.statusCode); }
    try { SOAP.request({cURL: "http://127.0.0.1:1/", oRequest: {}}); }
    catch (e) { console.log(e.name + "|refused"); }
    try { SOAP.request({cURL: "ftp://127.0.0.1/", oRequest: {}}); }
    catch (e) { console.log("number " + e.number); }
    try { SOAP.request({cURL: URL + "/soap11", oRequest: {}, cVersion: "2.0"}); }
    catch (e) { console.log("version " + e.number); }
    try { SOAP.response({cURL: "http://127.0.0.1:1/", oRequest: {a: 1}}); console.log("sent?"); }
    catch (e) { console.log("one-way " + e.name); }
  )");
  ASSERT_EQ(run.status, 0) << run.err;
  // The match stops at the bar before the fault detail, so the JSON layout of the detail is not
  // fixed here; the next check looks only for its words.
  EXPECT_NE(run.out.find("SOAPError|boom|soap11env:Server.Refused|urn:vidadi:peer|"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("asked to fail"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("NetworkError|404"), std::string::npos) << run.out;
  // The script prints the word "refused" itself; what the program supplies is the error's name.
  EXPECT_NE(run.out.find("NetworkError|refused"), std::string::npos) << run.out;
  // An ftp URL and the protocol version "2.0" are both turned down with error number 5.
  EXPECT_NE(run.out.find("number 5"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("version 5"), std::string::npos) << run.out;
  // SOAP.response returns no reply, yet a failed connection must still throw. If it did not, the
  // script would print "sent?" instead.
  EXPECT_NE(run.out.find("one-way NetworkError"), std::string::npos) << run.out;
}

// Two streams go out as attachments and return as a list of streams under r.echoed. The parts are
// searched for separately, so their order is not fixed.
TEST_F(SoapBatch, AttachmentsTravelAsMultipartBothWays) {
  REQUIRE_SOAP_PEER(peer_);
  const ProgramRun run = Run(R"(
    var r = SOAP.request({cURL: URL + "/attach",
      oRequest: {put: {a: {soapAttachment: true, soapValue: SOAP.streamFromString("first")},
                       b: {soapAttachment: true, soapValue: SOAP.streamFromString("second")}}}});
    var parts = r.echoed;
    console.log("parts " + parts.length);
    for (var p of parts) console.log("part " + SOAP.stringFromStream(p));
  )");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("parts 2"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("part first"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("part second"), std::string::npos) << run.out;
}

// One process meets all five damaged replies in turn, so a zero exit status and a named error for
// each show that it went on after every one.
TEST_F(SoapBatch, DamagedRepliesAreErrorsNeverCrashes) {
  REQUIRE_SOAP_PEER(peer_);
  const ProgramRun run = Run(R"(
    for (var kind of ["noboundary", "deep", "cyclic", "encoding", "illformed"]) {
      try {
        SOAP.request({cURL: URL + "/bad?kind=" + kind, oRequest: {op: {}}});
        console.log(kind + " succeeded");
      } catch (e) { console.log(kind + " " + e.name); }
    }
  )");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.find("succeeded"), std::string::npos) << run.out;
  // The HTTP layer refuses a multipart reply without a boundary itself.
  EXPECT_NE(run.out.find("noboundary NetworkError"), std::string::npos) << run.out;
  // These four get past the HTTP layer and fail when the reply is read as SOAP, hence the other
  // error name.
  for (const char* kind : {"deep", "cyclic", "encoding", "illformed"})
    EXPECT_NE(run.out.find(std::string(kind) + " SOAPError"), std::string::npos) << kind << "\n"
                                                                                 << run.out;
}

// The script makes no request, so unlike the other tests it does not require the peer.
TEST_F(SoapBatch, HelpersEncodeDigestAndEscape) {
  const ProgramRun run = Run(R"(
    var s = SOAP.streamFromString("hello");
    console.log(SOAP.stringFromStream(SOAP.streamEncode(s, "base64")));
    console.log(SOAP.stringFromStream(SOAP.streamDecode(SOAP.streamFromString("aGVsbG8="), "base64")));
    console.log(SOAP.stringFromStream(SOAP.streamEncode(SOAP.streamDigest(SOAP.streamFromString("abc"), "SHA1"), "hex")));
    console.log(SOAP.stringEncode("a<b & \"c\" 'd' \u00e9"));
    try { SOAP.streamDigest(SOAP.streamFromString("x"), "SHA256"); } catch (e) { console.log("digest " + e.number); }
    Net.wireDump = true; console.log("dump " + SOAP.wireDump); SOAP.wireDump = false;
    // Every byte both ways: a NUL ends nothing, a byte that is no UTF-8 stands for itself.
    var nul = Net.stringFromStream(Net.streamFromString("a\u0000b\u00e9"));
    console.log("nul " + nul.length + " " + escape(nul));
    console.log("nul hex " + Net.stringFromStream(Net.streamEncode(Net.streamFromString("a\u0000b"), "hex")));
    var raw = Net.stringFromStream(Net.streamDecode(Net.streamFromString("00FF41"), "hex"));
    console.log("raw " + raw.length + " " + escape(raw));
  )");
  ASSERT_EQ(run.status, 0) << run.err;
  // Matching across the line break ties both directions together: "hello" encodes to the first
  // line, and decoding that text gives the second.
  EXPECT_NE(run.out.find("aGVsbG8=\nhello\n"), std::string::npos) << run.out;
  // The SHA-1 digest of "abc": 20 bytes, written as 40 upper-case hex digits.
  EXPECT_NE(run.out.find("A9993E364706816ABA3E25717850C26C9CD0D89D"), std::string::npos) << run.out;
  // The accented letter becomes its decimal code, 233 (hex E9), and the single quotes stay as they
  // are.
  EXPECT_NE(run.out.find("a&lt;b &amp; &quot;c&quot; 'd' &#233;"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("digest 14"), std::string::npos) << run.out;
  // The flag is set through Net and read through SOAP, so both names must reach the same setting.
  EXPECT_NE(run.out.find("dump true"), std::string::npos) << run.out;
  // Four characters survive the round trip: a, NUL, b and the accented letter, which escape()
  // shows as %E9. A string cut at the NUL would have length 1.
  EXPECT_NE(run.out.find("nul 4 a%00b%E9\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("nul hex 610062\n"), std::string::npos) << run.out;
  // The hex 00FF41 is three bytes. FF cannot occur in UTF-8, so it becomes the character with code
  // 255, and 41 is the letter A.
  EXPECT_NE(run.out.find("raw 3 %00%FFA\n"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace verdant::e2e
