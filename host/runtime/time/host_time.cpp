/*
 * Converts between calendar dates and moments. A time holds UTC seconds plus an offset in minutes
 * east, and wall time is the sum of the two. SetTimeFromDate checks a date, settles its offset and
 * subtracts it; DateOfTime adds the offset back and splits the result into fields. Bad input
 * raises before anything is written, so a refused call leaves its target as it was.
 */
#include "host/runtime/time/host_time.h"

#include <chrono>
#include <ctime>
#include <string>

#include "host/runtime/core/host_errors.h"

namespace verdant {

namespace {

namespace chrono = std::chrono;

constexpr int kSecondsPerMinute = 60;
constexpr int kMaxOffsetUnits = 48;  // 24 hours either way

std::string DateText(const DateTimeRec& d) {
  return std::to_string(d.year) + "-" + std::to_string(d.month) + "-" + std::to_string(d.day) +
         " " + std::to_string(d.hour) + ":" + std::to_string(d.minute) + ":" +
         std::to_string(d.second) + " offset " + std::to_string(d.offset);
}

// Answers the time it was given, so a caller can check and dereference in one expression, as
// TimeToLocal does.
SXTime Checked(const char* operation, SXTime time) {
  if (time == nullptr) RaiseError(kErrBadParameter, std::string(operation) + ": no time given");
  return time;
}

// Reads the fields as if they were UTC and ignores the offset, which the caller must take off. The
// record must have passed CheckDate.
chrono::sys_seconds CivilSeconds(const DateTimeRec& d) {
  const chrono::year_month_day ymd{chrono::year{d.year}, chrono::month(d.month),
                                   chrono::day(d.day)};
  return chrono::sys_days{ymd} + chrono::hours{d.hour} + chrono::minutes{d.minute} +
         chrono::seconds{d.second};
}

}  // namespace

void CheckDate(const char* operation, const DateTimeRec& d) {
  const auto fail = [&](const char* why) {
    RaiseError(kErrBadParameter, std::string(operation) + ": " + why + " in " + DateText(d));
  };
  // The month comes first because chrono::month keeps only a small unsigned value, so an
  // out-of-range number could turn into a real month.
  if (d.month < 1 || d.month > 12) fail("the month is out of range");
  // A negative day becomes 0, which ok() refuses, instead of wrapping to a large unsigned number.
  // ok() knows leap years: 29 February passes in 2024 and fails in 2023.
  const chrono::year_month_day ymd{chrono::year{d.year}, chrono::month(d.month),
                                   chrono::day(d.day < 1 ? 0 : d.day)};
  if (!ymd.ok()) fail("the day is not in the month");
  if (d.hour < 0 || d.hour > 23) fail("the hour is out of range");
  if (d.minute < 0 || d.minute > 59) fail("the minute is out of range");
  if (d.second < 0 || d.second > 59) fail("the second is out of range");
  if (d.offset != kUnknownUTCOffset && (d.offset < -kMaxOffsetUnits || d.offset > kMaxOffsetUnits))
    fail("the offset from UTC is out of range");
}

std::int32_t LocalOffsetMinutes(std::int64_t unixSeconds) {
  const auto moment = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  // A moment the C library cannot break down is read as UTC.
  if (localtime_r(&moment, &local) == nullptr) return 0;
  return static_cast<std::int32_t>(local.tm_gmtoff / kSecondsPerMinute);
}

namespace {
SXTimeRec Now() {
  const std::int64_t now =
      chrono::floor<chrono::seconds>(chrono::system_clock::now()).time_since_epoch().count();
  return {.unixSeconds = now, .offsetMinutes = LocalOffsetMinutes(now)};
}
}  // namespace

SXTime NewTime() { return new SXTimeRec(Now()); }

// An explicit offset is used as given; an unknown one is looked up in the local zone.
void SetTimeFromDate(SXTime time, const DateTimeRec* date) {
  Checked("SetTimeFromDate", time);
  if (date == nullptr) RaiseError(kErrBadParameter, "SetTimeFromDate: no date given");
  CheckDate("SetTimeFromDate", *date);
  const std::int64_t civil = CivilSeconds(*date).time_since_epoch().count();
  if (date->offset != kUnknownUTCOffset) {
    time->offsetMinutes = date->offset * kMinutesPerOffsetUnit;
  } else {
    // Local wall time: the zone's offset there, found from a first guess.
    const std::int32_t guess = LocalOffsetMinutes(civil);
    // The second lookup corrects a guess made on the wrong side of a clock change. Say the zone
    // goes from 60 to 120 minutes at 01:00 UTC: wall time 01:30 first gives 120, then the lookup
    // at 23:30 UTC gives 60, and the moment becomes 00:30 UTC.
    time->offsetMinutes = LocalOffsetMinutes(civil - std::int64_t{guess} * kSecondsPerMinute);
  }
  time->unixSeconds = civil - std::int64_t{time->offsetMinutes} * kSecondsPerMinute;
}

// Changes only the offset; the moment stays the same.
void TimeToLocal(SXTime time) {
  Checked("TimeToLocal", time)->offsetMinutes = LocalOffsetMinutes(time->unixSeconds);
}

void DateOfTime(SXTime time, DateTimeRec* date) {
  Checked("DateOfTime", time);
  if (date == nullptr) RaiseError(kErrBadParameter, "DateOfTime: no record given");
  const chrono::sys_seconds wall{
      chrono::seconds{time->unixSeconds + std::int64_t{time->offsetMinutes} * kSecondsPerMinute}};
  // Floor, not truncation, keeps the time of day positive before 1970: -1 second gives 31 December
  // 1969, 23:59:59.
  const chrono::sys_days days = chrono::floor<chrono::days>(wall);
  const chrono::year_month_day ymd{days};
  const chrono::hh_mm_ss hms{wall - days};
  *date = {.year = static_cast<std::int16_t>(static_cast<int>(ymd.year())),
           .month = static_cast<std::int16_t>(static_cast<unsigned>(ymd.month())),
           .day = static_cast<std::int16_t>(static_cast<unsigned>(ymd.day())),
           .hour = static_cast<std::int16_t>(hms.hours().count()),
           .minute = static_cast<std::int16_t>(hms.minutes().count()),
           .second = static_cast<std::int16_t>(hms.seconds().count()),
           .millisecond = 0,
           .dayOfWeek = static_cast<std::int16_t>(chrono::weekday{days}.c_encoding()),
           .offset = static_cast<std::int16_t>(time->offsetMinutes / kMinutesPerOffsetUnit)};
}

void DestroyTime(SXTime time) { delete time; }

void CurrentDate(DateTimeRec* date) {
  if (date == nullptr) RaiseError(kErrBadParameter, "CurrentDate: no record given");
  // A record on the stack, so there is nothing to hand to DestroyTime.
  SXTimeRec now = Now();
  DateOfTime(&now, date);
}

}  // namespace verdant
