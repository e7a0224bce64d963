// Date styles, and the dates the plug-in takes from the host and the clock.
#include "core/dates/date_formatting.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "core/dates/local_time.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "tests/support/live_host.h"

namespace {

using vidadi::DateStyle;
using vidadi::FormatDateTimeText;

// Every date test of this program runs in a zone of half hours without
// daylight saving, where offsets are easy to get wrong.
const bool kInHalfHourZone = [] {
  setenv("TZ", "Asia/Kolkata", 1);
  tzset();
  return true;
}();
constexpr std::int16_t kKolkata = 11;

class DateFormatting : public ::testing::Test {
 protected:
  void SetUp() override { verdant::testing::LiveHost(); }
};

constexpr DateTimeRec kDate{
    .year = 2007, .month = 2, .day = 1, .hour = 9, .minute = 5, .second = 3, .offset = 0};

TEST_F(DateFormatting, PictureStyles) {
  EXPECT_EQ(FormatDateTimeText(kDate, DateStyle::kPDFWithZone), "D:20070201090503Z");
  EXPECT_EQ(FormatDateTimeText(kDate, static_cast<DateStyle>(7)), "D:20070201090503Z");
  DateTimeRec east = kDate;
  east.offset = 3;
  EXPECT_EQ(FormatDateTimeText(east, DateStyle::kPlain), "2007.02.01 09:05:03 +01'30'");
}

TEST_F(DateFormatting, ViewerStylesGoThroughTheHost) {
  EXPECT_EQ(FormatDateTimeText(kDate, DateStyle::kViewerWithZone), "2007-02-01 09:05:03 Z");
  ASSERT_TRUE(kInHalfHourZone);
  ASSERT_EQ(vidadi::LocalUTCOffset(), kKolkata);
  // Moved into local time: the moment stays, the wall clock follows the zone.
  EXPECT_EQ(FormatDateTimeText(kDate, DateStyle::kViewerLocal), "2007-02-01 14:35:03");
  DateTimeRec local = kDate;
  local.offset = kKolkata;
  EXPECT_EQ(FormatDateTimeText(local, DateStyle::kViewerLocal), "2007-02-01 09:05:03");
  // The PDF style leaves the local zone out, the stored style always writes it.
  EXPECT_EQ(FormatDateTimeText(local, DateStyle::kPDF), "D:20070201090503");
  EXPECT_EQ(FormatDateTimeText(local, DateStyle::kPDFWithZone), "D:20070201090503+05'30'");

  char* copy = vidadi::FormatDateTimeCText(kDate, DateStyle::kPDF);
  EXPECT_STREQ(copy, vidadi::FormatDateTimeText(kDate, DateStyle::kPDF).c_str());
  vidadi::gHost.support->Free(copy);
}

TEST_F(DateFormatting, TheViewerRefusesARecordThatIsNoDate) {
  DateTimeRec bad = kDate;
  bad.month = 13;
  EXPECT_EQ(vidadi::CatchHostError([&] { FormatDateTimeText(bad, DateStyle::kViewerWithZone); }),
            kErrBadParameter);
  bad = kDate;
  bad.day = 30;  // February
  EXPECT_EQ(vidadi::CatchHostError([&] { FormatDateTimeText(bad, DateStyle::kViewerWithZone); }),
            kErrBadParameter);
}

TEST_F(DateFormatting, SecondsCountsComeBackAsTheirDates) {
  DateTimeRec now{};
  vidadi::DateTimeFromSeconds(now, 0);  // the host's current date
  DateTimeRec counted{};
  vidadi::DateTimeFromSeconds(counted, vidadi::CurrentSeconds());
  EXPECT_EQ(now.year, counted.year);
  EXPECT_EQ(now.month, counted.month);
  EXPECT_EQ(now.offset, counted.offset);
  EXPECT_EQ(now.dayOfWeek, counted.dayOfWeek);  // both count from Sunday
  EXPECT_LE(std::abs(vidadi::SecondsBetweenDateTimes(counted, now)), 2);

  // 31 December 2006 20:00 UTC, a Sunday, is Monday 01:30 in Kolkata.
  const std::uint32_t seconds = 1167595200u - 2208988800u;
  DateTimeRec date{};
  vidadi::DateTimeFromSeconds(date, seconds);
  EXPECT_EQ(date, (DateTimeRec{.year = 2007,
                               .month = 1,
                               .day = 1,
                               .hour = 1,
                               .minute = 30,
                               .dayOfWeek = 1,
                               .offset = kKolkata}));
}

TEST_F(DateFormatting, SecondsBetweenCountsDaysAndOffsets) {
  const DateTimeRec march{.year = 2007, .month = 3, .day = 1, .hour = 12, .offset = 2};
  const DateTimeRec february{.year = 2007, .month = 2, .day = 28, .hour = 12, .offset = 2};
  EXPECT_EQ(vidadi::SecondsBetweenDateTimes(march, february), 86400);
  DateTimeRec east = march;
  east.offset = 4;  // the same wall clock an hour further east is an hour earlier
  EXPECT_EQ(vidadi::SecondsBetweenDateTimes(east, march), -3600);
  east.offset = kUnknownUTCOffset;
  EXPECT_EQ(vidadi::SecondsBetweenDateTimes(east, march), 0);
}

}  // namespace
