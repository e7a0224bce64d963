/*
 * Reads a PDF date from left to right into a DateTimeRec, one fixed-width field at a time. Fields
 * are checked before they are stored, and the text may stop early, in which case the defaults set
 * at the start stay in place. All positions count from after the optional prefix, so that has to
 * be removed before any of them is used. The zone comes last, because its default, the local
 * offset, applies only once the seconds have been read.
 */
#include "core/dates/pdf_date_parser.h"

#include <cstring>
#include <optional>
#include <string_view>

#include "core/dates/local_time.h"

namespace vidadi {

int DayOfWeekFromMonday(int year, int month, int day) {
  if (month < 3) {  // January and February count as months 13 and 14 of the year before
    month += 12;
    year -= 1;
  }
  // 1 January 2000 is worked as month 13 of 1999: 1 + 26 + 8 + 1999 + 499 - 19 + 4 = 2518, and
  // 2518 % 7 = 5, a Saturday.
  const int sum = day + 2 * month + 3 * (month + 1) / 5 + year + year / 4 - year / 100 + year / 400;
  return ((sum % 7) + 7) % 7;
}

namespace {

constexpr std::string_view kDatePrefix = "D:";
constexpr int kMaxZoneHours = 24;

// Where each field starts after the prefix.
constexpr std::size_t kMonthAt = 4, kDayAt = 6, kHourAt = 8, kMinuteAt = 10, kSecondAt = 12;
constexpr std::size_t kZoneAt = 14, kZoneHoursAt = 15, kZoneMinutesAt = 18;
constexpr std::size_t kZoneMinutesEnd = 20;

/// The number in text[at, at + width) when every byte is a digit.
std::optional<int> DigitsAt(std::string_view text, std::size_t at, std::size_t width) {
  if (text.size() < at + width) return std::nullopt;
  int value = 0;
  for (const char c : text.substr(at, width)) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

/// Reads the zone that follows the seconds; answers whether it is valid.
bool ParseZone(std::string_view q, DateTimeRec& record) {
  // The caller has made sure of at least 18 characters, so the reads up to the apostrophe at
  // position 17 need no length check of their own.
  const char sign = q[kZoneAt];
  if (sign != '+' && sign != '-') return false;
  const auto hours = DigitsAt(q, kZoneHoursAt, 2);
  if (!hours || *hours > kMaxZoneHours) return false;
  if (q[kZoneHoursAt + 2] != '\'') return false;
  // Counted in half hours: +05'30' gives 10 for the hours and 30 / 30 = 1 for the minutes, so 11.
  // The sign is applied at the end, to hours and minutes together.
  int offset = 2 * *hours;
  // The closing apostrophe after the minutes is optional: a zone such as
  // +05'30 still has its minutes.
  if (q.size() >= kZoneMinutesEnd) {
    const auto minutes = DigitsAt(q, kZoneMinutesAt, 2);
    if (!minutes) return false;
    offset += *minutes / kMinutesPerOffsetUnit;
    if (q.size() > kZoneMinutesEnd && q[kZoneMinutesEnd] != '\'') return false;
  }
  record.offset = static_cast<std::int16_t>(sign == '-' ? -offset : offset);
  return true;
}

}  // namespace

bool ParseDateString(const char* text, DateTimeRec& record) {
  record = DateTimeRec{.month = 1, .day = 1};
  if (text == nullptr) return false;
  std::string_view q(text, std::strlen(text));
  if (q.starts_with(kDatePrefix)) q.remove_prefix(kDatePrefix.size());

  const auto year = DigitsAt(q, 0, 4);
  if (!year) return false;
  record.year = static_cast<std::int16_t>(*year);
  if (q.size() < kDayAt) return true;

  const auto month = DigitsAt(q, kMonthAt, 2);
  if (!month || *month < 1 || *month > 12) return false;
  record.month = static_cast<std::int16_t>(*month);
  if (q.size() < kHourAt) return true;

  const auto day = DigitsAt(q, kDayAt, 2);
  if (!day || *day < 1 || *day > 31) return false;
  record.day = static_cast<std::int16_t>(*day);
  // Needs all three parts, so a text that stops at the year or month leaves the field at its
  // default. 15 March 2024 gives 4, a Friday.
  record.dayOfWeek = static_cast<std::int16_t>(DayOfWeekFromMonday(*year, *month, *day));

  struct TimeField {
    std::size_t at;
    int max;
    std::int16_t DateTimeRec::*field;
  };
  static constexpr TimeField kTimeFields[] = {{kHourAt, 23, &DateTimeRec::hour},
                                              {kMinuteAt, 59, &DateTimeRec::minute},
                                              {kSecondAt, 59, &DateTimeRec::second}};
  for (const TimeField& f : kTimeFields) {
    // Leaving here also skips the local offset below: "20240315" ends before the hour and keeps
    // the default offset.
    if (q.size() < f.at + 2) return true;
    const auto value = DigitsAt(q, f.at, 2);
    if (!value || *value > f.max) return false;
    record.*f.field = static_cast<std::int16_t>(*value);
  }

  record.offset = LocalUTCOffset();
  if (q.size() > kZoneAt && q[kZoneAt] == 'Z') {
    record.offset = 0;
    return true;
  }
  if (q.size() < kZoneMinutesAt) return true;
  return ParseZone(q, record);
}

}  // namespace vidadi
