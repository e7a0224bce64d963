// Dates written into text records and host texts.
#include "core/dates/date_text.h"

#include <gtest/gtest.h>

#include <string>

#include "core/host/host_tables.h"
#include "tests/support/live_host.h"

namespace {

using vidadi::CTextStringPtr;
using vidadi::TextString;

class DateText : public ::testing::Test {
 protected:
  void SetUp() override { verdant::testing::LiveHost(); }
};

constexpr DateTimeRec kDate{
    .year = 2007, .month = 2, .day = 1, .hour = 9, .minute = 5, .second = 3, .offset = 0};

// Reads through the record's own character access, so one comparison serves both narrow and
// Unicode records.
std::u16string Units(const TextString* text) {
  std::u16string units;
  for (std::int32_t i = 0; i < TextString::GetCharCount(text); ++i)
    units.push_back(static_cast<char16_t>(TextString::GetCharAt(text, i)));
  return units;
}

TEST_F(DateText, PicturesKeepTheirKind) {
  const CTextStringPtr wide(TextString::FromUnicodeZ(u"yyyy\u5e74m\u6708d\u65e5 ZZ"));
  // Starts as a narrow record with old text, so the test sees both its kind and its content
  // replaced. The kind follows the picture, not what the record was before.
  CTextStringPtr out(TextString::Create("old", vidadi::kTextPDF));
  vidadi::FormatDateTimeByPicture(out.get(), kDate, wide.get());
  EXPECT_EQ(TextString::GetKind(out.get()), vidadi::kTextUnicode);
  EXPECT_EQ(Units(out.get()), u"2007\u5e742\u67081\u65e5 Z");

  // The way back: the record is Unicode by now and a narrow picture makes it narrow again.
  const CTextStringPtr narrow(TextString::Create("dd.mm.yy", vidadi::kTextPDF));
  vidadi::FormatDateTimeByPicture(out.get(), kDate, narrow.get());
  EXPECT_EQ(TextString::GetKind(out.get()), vidadi::kTextPDF);
  EXPECT_STREQ(TextString::GetBytes(out.get()), "01.02.07");

  // The field "yyy" writes nothing, so the result is empty. The "01.02.07" from the step before
  // must not survive.
  const CTextStringPtr nothing(TextString::Create("yyy", vidadi::kTextPDF));
  vidadi::FormatDateTimeByPicture(out.get(), kDate, nothing.get());
  EXPECT_TRUE(TextString::IsEmpty(out.get()));
}

TEST_F(DateText, StylesBecomeRecordsAndHostTexts) {
  const CTextStringPtr stored = vidadi::FormatDateTime(kDate, vidadi::DateStyle::kPDFWithZone);
  ASSERT_TRUE(stored);
  EXPECT_EQ(Units(stored.get()), u"D:20070201090503Z");

  // Filled beforehand, to show that formatting replaces the host text and does not append to it.
  const SXText text = vidadi::gHost.sxExtra->TextFromScriptBytes("stale", 0);
  vidadi::FormatDateTimeToHostText(kDate, vidadi::DateStyle::kViewerWithZone, text);
  const char16_t* units = vidadi::gHost.sxExtra->TextUnicode(text);
  // The units are copied and compared before the text that owns them is destroyed below.
  EXPECT_EQ(std::u16string(units), u"2007-02-01 09:05:03 Z");
  vidadi::gHost.sxExtra->DestroyText(text);
}

TEST_F(DateText, ADateThatWasNeverKnownSaysSo) {
  // With year and hour at -1 the formatter answers a fixed phrase instead of trying to convert the
  // record to local time.
  const DateTimeRec unknown{.year = -1, .month = 1, .day = 1, .hour = -1};
  EXPECT_EQ(vidadi::FormatDateTimeText(unknown, vidadi::DateStyle::kViewerLocal), "Date unknown");
}

}  // namespace
