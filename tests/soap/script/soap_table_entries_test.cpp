// The exported table's text selectors: names of letters and digits and back.
#include "soap/script/soap_table_entries.h"
#include "core/text/host_text.h"
#include "soap/script/wsdl_proxy_script.h"
#include "tests/soap/envelope/soap_test_support.h"

namespace vidadi {
namespace {

using namespace soap;
using namespace soap_testing;

using SoapTableEntries = SoapTest;

// Takes over the text: it is destroyed here, so callers pass results they do not use again.
std::string Utf8(SXText text) {
  const CTextStringPtr record(TextString::FromHostText(text));
  gHost.sxExtra->DestroyText(text);
  return Utf8Of(record.get());
}

SXText HostText(const char* utf8) { return gHost.sxExtra->TextFromUnicode(utf8, kUnicodeUTF8); }

// A character outside letters and digits becomes an underscore and four hex digits, so a space is
// _0020. The underscore itself is escaped as _005f, or decoding could not tell it from an escape.
// The empty text has a name of its own, _sSs_.
TEST_F(SoapTableEntries, NamesEncodeAndDecode) {
  struct Case {
    const char* text;
    const char* name;
  };
  const Case cases[] = {{"a b", "a_0020b"}, {"", "_sSs_"}, {"x\xC3\xA9_1", "x_00e9_005f1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const SXText text = HostText(c.text);
    EXPECT_EQ(Utf8(SoapTableEncodeName(text)), c.name);
    gHost.sxExtra->DestroyText(text);
    const SXText name = HostText(c.name);
    EXPECT_EQ(Utf8(SoapTableDecodeName(name)), c.text);
    gHost.sxExtra->DestroyText(name);
  }
  // Neither underscore is followed by four hex digits, so the name decodes to itself.
  const SXText plain = HostText("no_escape_zz");
  EXPECT_EQ(Utf8(SoapTableDecodeName(plain)), "no_escape_zz");
  gHost.sxExtra->DestroyText(plain);
}

// Quotes in the URL are escaped and stay inside the string, and braced text in a value comes out
// unchanged.
TEST_F(SoapTableEntries, ProxyTextsCannotBeBrokenOutOf) {
  ProxyOperation op;
  op.name = "echo";
  op.endpointURL = "http://h/\"; evil(); \"";
  op.soapAction = "{parameter_order}";
  op.nameSpace = "urn:x";
  op.parameters = {"a", "b-c", "{cURL}"};
  op.rpc = true;
  const std::string script = ProxyScript(op);
  EXPECT_NE(script.find("cURL: \"http://h/\\\"; evil(); \\\"\""), std::string::npos) << script;
  EXPECT_NE(script.find("cAction: \"{parameter_order}\""), std::string::npos) << script;
  // Parameters that cannot be script names are left out, so only a remains.
  EXPECT_NE(script.find("function(a){"), std::string::npos) << script;
  EXPECT_EQ(script.find("b-c"), std::string::npos);
  op.name = "not a name";
  // An operation name that is no identifier yields no script at all.
  EXPECT_TRUE(ProxyScript(op).empty());
}

}  // namespace
}  // namespace vidadi
