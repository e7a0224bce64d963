// Reading PDF date strings.
#include "core/dates/pdf_date_parser.h"

#include <gtest/gtest.h>

#include "core/dates/local_time.h"

namespace {

using vidadi::ParseDateString;

// As a count of half hours this is far beyond a real zone, so it cannot be mistaken for an offset
// that a case expects.
constexpr std::int16_t kLocal = -100;  // stands for "the local offset" in the table

TEST(PdfDateParser, AcceptsDatesThatEndAtAFieldBoundary) {
  struct Case {
    const char* text;
    DateTimeRec expected;
  };
  // Missing months and days become 1. The weekday counts from Monday as 0, so Sunday 7 January
  // 2007 is 6; "D:200702" names no day and keeps the default weekday, although 1 February was a
  // Thursday. The local offset comes in only once the seconds are there. Zone minutes may be
  // missing after the apostrophe, as may the closing one.
  const Case cases[] = {
      {"D:2007", {.year = 2007, .month = 1, .day = 1}},
      {"2007", {.year = 2007, .month = 1, .day = 1}},
      {"D:200702", {.year = 2007, .month = 2, .day = 1}},
      {"D:2007020109", {.year = 2007, .month = 2, .day = 1, .hour = 9, .dayOfWeek = 3}},
      {"D:20070107120000Z",
       {.year = 2007, .month = 1, .day = 7, .hour = 12, .dayOfWeek = 6, .offset = 0}},
      {"D:20070101120000",
       {.year = 2007, .month = 1, .day = 1, .hour = 12, .dayOfWeek = 0, .offset = kLocal}},
      {"D:20070101120000+05",  // too short for a zone: the local one stays
       {.year = 2007, .month = 1, .day = 1, .hour = 12, .offset = kLocal}},
      {"D:20070101120000+05'30'", {.year = 2007, .month = 1, .day = 1, .hour = 12, .offset = 11}},
      {"D:20070101120000+05'30", {.year = 2007, .month = 1, .day = 1, .hour = 12, .offset = 11}},
      {"D:20070101120000-08'", {.year = 2007, .month = 1, .day = 1, .hour = 12, .offset = -16}},
      {"D:20070101120000-08'00'", {.year = 2007, .month = 1, .day = 1, .hour = 12, .offset = -16}},
      {"D:20240229235959+00'00'",
       {.year = 2024,
        .month = 2,
        .day = 29,
        .hour = 23,
        .minute = 59,
        .second = 59,
        .dayOfWeek = 3,
        .offset = 0}},
  };
  for (const Case& c : cases) {
    DateTimeRec expected = c.expected;
    if (expected.offset == kLocal) expected.offset = vidadi::LocalUTCOffset();
    DateTimeRec got;
    EXPECT_TRUE(ParseDateString(c.text, got)) << c.text;
    // Whole records are compared, so a field that a case leaves out must come back with its
    // default.
    EXPECT_EQ(got, expected) << c.text;
  }
}

TEST(PdfDateParser, RejectsFieldsOutOfRangeAndStrayBytes) {
  // Covers a year cut short, a letter among digits, values just outside their ranges, and zones
  // that are malformed. "+0500" without its apostrophe is refused, whereas the shorter "+05" is
  // merely ignored.
  for (const char* text :
       {"D:200", "D:20x7", "D:200700", "D:20071301", "D:20070100", "D:20070132", "D:2007010124",
        "D:200701011260", "D:20070101120060", "D:20070101120000+25'00'", "D:20070101120000X0500",
        "D:20070101120000+0500", "D:20070101120000+05'3x'", "D:20070101120000+05'30x", ""}) {
    DateTimeRec got;
    EXPECT_FALSE(ParseDateString(text, got)) << text;
  }
}

TEST(PdfDateParser, AFaultKeepsTheFieldsReadBeforeIt) {
  DateTimeRec got;
  // Hour 99 is refused and not stored, but the date before it stays. A caller must therefore go by
  // the result and not by a record that looks filled.
  EXPECT_FALSE(ParseDateString("D:2007021399", got));
  EXPECT_EQ(got.year, 2007);
  EXPECT_EQ(got.month, 2);
  EXPECT_EQ(got.day, 13);
  EXPECT_EQ(got.hour, 0);
}

}  // namespace
