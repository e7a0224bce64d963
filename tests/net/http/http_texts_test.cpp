// Date texts, network error texts and base64 of the HTTP layer.
#include <gtest/gtest.h>

#include "conduit_table.h"
#include "net/codec/base64.h"
#include "net/http/http_dates.h"
#include "net/http/network_texts.h"

namespace vidadi {
namespace {

// Checks the small text helpers of the HTTP layer against fixed results: dates in two formats, the
// string ids chosen for errors and statuses, and one-shot base64 and MD5.
TEST(HTTPDates, HTTPAndISOFormsWithTheirZones) {
  DateTimeRec date{2007, 3, 5, 14, 7, 9, 250, 1, 0};
  std::string text;
  FormatHTTPDate(date, text);
  EXPECT_EQ(text, "Mon, 05 Mar 2007 14:07:09 GMT");
  FormatISO8601Date(date, text);
  EXPECT_EQ(text, "2007-03-05T14:07:09.250Z");
  // The offset counts half hours: -11 is 330 minutes, written -05:30, and 2 is +01:00. The clock
  // time itself is printed as given, not shifted.
  date.offset = -11;
  FormatHTTPDate(date, text);
  EXPECT_EQ(text, "Mon, 05 Mar 2007 14:07:09 -05:30");
  date.offset = 2;
  FormatISO8601Date(date, text);
  EXPECT_EQ(text, "2007-03-05T14:07:09.250+01:00");
  // Months run from 1 to 12; for any other the output string is left as it was.
  date.month = 13;
  text = "unchanged";
  FormatHTTPDate(date, text);
  EXPECT_EQ(text, "unchanged");
}

TEST(NetworkTexts, CodesAndStatusesPickTheirStrings) {
  EXPECT_EQ(NetworkErrorStringId(kNetErrTimeout), IDS_NETWORK_TIMEOUT);
  EXPECT_EQ(NetworkErrorStringId(kNetErrSecureChannel), IDS_NETWORK_SSL);
  // Codes without a string of their own fall back to the general one, as status 418 does below.
  EXPECT_EQ(NetworkErrorStringId(-42), IDS_NETWORK_GENERAL);
  EXPECT_EQ(HTTPStatusStringId(404), IDS_NETWORK_NOT_FOUND);
  EXPECT_EQ(HTTPStatusStringId(403), IDS_UNAUTHORIZED);
  EXPECT_EQ(HTTPStatusStringId(503), IDS_NETWORK_NO_CONNECT);
  EXPECT_EQ(HTTPStatusStringId(418), IDS_NETWORK_GENERAL);
}

TEST(Base64, EncodesDecodesAndRefusesWhatIsNotBase64) {
  EXPECT_EQ(Base64Encode(""), "");
  EXPECT_EQ(Base64Encode("a"), "YQ==");
  EXPECT_EQ(Base64Encode("ab"), "YWI=");
  EXPECT_EQ(Base64Encode(std::string("ann\0pw\0", 7)), "YW5uAHB3AA==");
  EXPECT_EQ(Base64Decode("YW5uAHB3AA=="), std::string("ann\0pw\0", 7));
  EXPECT_EQ(Base64Decode("YWI"), "ab");  // unpadded tail
  // Unlike the decoding stream, this decoder refuses white space and returns no partial result.
  EXPECT_EQ(Base64Decode("YW I="), std::nullopt);
  EXPECT_EQ(Base64Decode("YWJjZ"), std::nullopt);  // a lone last character
  const std::string digest = MD5Base64(std::string(70000, 'x'));
  // An MD5 digest has 16 bytes, 5 * 3 + 1, so its base64 is 5 * 4 + 4 = 24 characters ending in
  // two pads.
  EXPECT_EQ(digest.size(), 24u);
  EXPECT_TRUE(digest.ends_with("=="));
  EXPECT_EQ(MD5Base64(""), "1B2M2Y8AsgTpgAmY7PhCfg==");
}

}  // namespace
}  // namespace vidadi
