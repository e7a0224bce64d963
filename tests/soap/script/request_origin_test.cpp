// A raw post goes only to the server its document came from: the same
// scheme, host and port, the port being the scheme's when none is written.
#include "soap/script/soap_script_support.h"
#include "tests/soap/envelope/soap_test_support.h"

namespace vidadi {
namespace {

using namespace soap;
using namespace soap_testing;

using RequestOrigin = SoapTest;

TEST_F(RequestOrigin, SameSchemeHostAndPortOnly) {
  struct Case {
    const char* document;
    const char* url;
    bool same;
  };
  const Case cases[] = {
      {"http://reviews.example.org/docs/a.pdf", "http://reviews.example.org/soap", true},
      {"http://reviews.example.org/a.pdf", "http://reviews.example.org:80/soap", true},
      {"https://reviews.example.org/a.pdf", "https://reviews.example.org:443/soap", true},
      {"http://reviews.example.org:8080/a.pdf", "http://reviews.example.org:8080/x", true},
      {"http://reviews.example.org/a.pdf", "https://reviews.example.org/soap", false},
      {"http://reviews.example.org/a.pdf", "http://reviews.example.org:8080/soap", false},
      {"http://reviews.example.org/a.pdf", "http://other.example.org/soap", false},
      {"http://reviews.example.org/a.pdf", "http://reviews.example.org.evil.example/", false},
      {"file:///home/ann/a.pdf", "http://reviews.example.org/soap", false},
      {"file:///home/ann/a.pdf", "file:///home/ann/b.pdf", false},  // only web servers
      {"not a url", "http://reviews.example.org/soap", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SameOrigin(c.document, c.url), c.same) << c.document << " " << c.url;
}

}  // namespace
}  // namespace vidadi
