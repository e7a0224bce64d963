// Host times: moments read in zones, and the checks on the dates they take.
#include "host/runtime/time/host_time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>

#include "host/runtime/core/host_errors.h"
#include "host/runtime/core/served_memory.h"
#include "host/runtime/time/viewer_date.h"

namespace {

// Runs during static initialization, before any test converts a time, and tzset makes the C
// library read the new zone. Kolkata is 5:30 ahead of UTC all year, which is 11 in the half-hour
// steps that offsets use, so code that counted whole hours would show up.
const bool kInHalfHourZone = [] {
  setenv("TZ", "Asia/Kolkata", 1);
  tzset();
  return true;
}();

struct TimeDestroyer {
  void operator()(SXTime time) const { verdant::DestroyTime(time); }
};
using Time = std::unique_ptr<SXTimeRec, TimeDestroyer>;

// The record starts zeroed, so a field that DateOfTime failed to fill would show as 0 in the
// comparison.
DateTimeRec DateOf(SXTime time) {
  DateTimeRec date{};
  verdant::DateOfTime(time, &date);
  return date;
}

TEST(HostTime, DatesRoundTripInTheirOwnZone) {
  ASSERT_TRUE(kInHalfHourZone);
  const Time time(verdant::NewTime());
  // The offset of -16 half hours is eight hours west of UTC. Days of the week count from Sunday as
  // 0, so this Thursday is 4.
  const DateTimeRec leap{.year = 2024,
                         .month = 2,
                         .day = 29,
                         .hour = 23,
                         .minute = 59,
                         .second = 59,
                         .dayOfWeek = 4,
                         .offset = -16};
  verdant::SetTimeFromDate(time.get(), &leap);
  // The time keeps the offset it was set with: it reads back with -16 and not with the process
  // zone, until TimeToLocal changes that.
  EXPECT_EQ(DateOf(time.get()), leap);
  // Eight hours west of UTC is 07:59:59 on 1 March in UTC, 13:29:59 in Kolkata.
  verdant::TimeToLocal(time.get());
  EXPECT_EQ(DateOf(time.get()), (DateTimeRec{.year = 2024,
                                             .month = 3,
                                             .day = 1,
                                             .hour = 13,
                                             .minute = 29,
                                             .second = 59,
                                             .dayOfWeek = 5,
                                             .offset = 11}));
}

TEST(HostTime, AnUnknownOffsetReadsTheDateAsLocalTime) {
  const Time time(verdant::NewTime());
  // 01:30 in Kolkata less 5:30 is 20:00 UTC on 31 December 2006, which is 1167595200. Read back,
  // the unknown offset has become the zone's own 11.
  const DateTimeRec wall{
      .year = 2007, .month = 1, .day = 1, .hour = 1, .minute = 30, .offset = kUnknownUTCOffset};
  verdant::SetTimeFromDate(time.get(), &wall);
  EXPECT_EQ(time->unixSeconds, 1167595200);
  EXPECT_EQ(DateOf(time.get()).offset, 11);
}

TEST(HostTime, CurrentDateAgreesWithTheClock) {
  DateTimeRec now{};
  verdant::CurrentDate(&now);
  // The clock is read a second time here, so only the year, the weekday and the offset are
  // compared; the seconds may already have moved on.
  const std::time_t clock = std::time(nullptr);
  std::tm local{};
  localtime_r(&clock, &local);
  EXPECT_EQ(now.year, local.tm_year + 1900);
  EXPECT_EQ(now.dayOfWeek, local.tm_wday);
  EXPECT_EQ(now.offset, 11);
}

TEST(HostTime, RecordsThatAreNoDatesAreRefusedWithTheReason) {
  struct Case {
    DateTimeRec date;
    const char* why;
  };
  // 2023 is no leap year, so 28 is the last valid day of this month and 29 must be refused. The
  // fields left out are zero, which is valid for the time of day and the offset.
  const DateTimeRec good{.year = 2023, .month = 2, .day = 28};
  // Changes a copy, so every case has exactly one wrong field and the refusal can only be about
  // that one.
  auto with = [&](auto change) {
    DateTimeRec d = good;
    change(d);
    return d;
  };
  const Case cases[] = {
      {with([](DateTimeRec& d) { d.month = 0; }), "month"},
      {with([](DateTimeRec& d) { d.day = 29; }), "day"},
      {with([](DateTimeRec& d) { d.day = 0; }), "day"},
      {with([](DateTimeRec& d) { d.hour = 24; }), "hour"},
      {with([](DateTimeRec& d) { d.minute = -1; }), "minute"},
      {with([](DateTimeRec& d) { d.second = 60; }), "second"},
      {with([](DateTimeRec& d) { d.offset = 49; }), "offset"},
  };
  const Time time(verdant::NewTime());
  for (const Case& c : cases) {
    try {
      verdant::SetTimeFromDate(time.get(), &c.date);
      // Does not end the test, unlike FAIL, so the remaining cases still run.
      ADD_FAILURE() << c.why << " was accepted";
    } catch (const verdant::HostError& error) {
      EXPECT_EQ(error.code(), kErrBadParameter);
      EXPECT_NE(error.detail().find("SetTimeFromDate"), std::string::npos) << error.detail();
      EXPECT_NE(error.detail().find(c.why), std::string::npos) << error.detail();
    }
  }
}

TEST(HostTime, TheViewerWritesDatesTheSameInEveryLocale) {
  // The year has three digits to show that it is padded to four; the other fields are padded to
  // two.
  const DateTimeRec date{.year = 987, .month = 12, .day = 3, .hour = 4, .minute = 5, .second = 6};
  char* text = verdant::FormatDate(&date);
  EXPECT_STREQ(text, "0987-12-03 04:05:06");
  // The formatted text is a block owned by the caller and goes back through FreeBlock.
  verdant::FreeBlock(text);
  EXPECT_THROW(verdant::FormatDate(nullptr), verdant::HostError);
}

}  // namespace
