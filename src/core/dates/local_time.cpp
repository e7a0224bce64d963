/*
 * Links the C library's clock and zone with DateTimeRec and a 32-bit seconds count. CurrentSeconds
 * shifts Unix time into that count and DateTimeFromSeconds undoes the shift, so both must use the
 * same constant. The offset functions report the zone as it stands at the moment of the call,
 * daylight saving included.
 */
#include "core/dates/local_time.h"

#include <ctime>

#include "core/host/host_tables.h"

namespace vidadi {

namespace {
/// Added to Unix time (modulo 2^32) to give the plug-in's seconds count.
constexpr std::uint32_t kSecondsEpochShift = 0x7C558180u;
constexpr int kSecondsPerMinute = 60;
constexpr int kSecondsPerOffsetUnit = kMinutesPerOffsetUnit * kSecondsPerMinute;
}  // namespace

int LocalUTCOffsetMinutes() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local) == nullptr) return 0;
  return static_cast<int>(local.tm_gmtoff / kSecondsPerMinute);
}

std::int16_t LocalUTCOffset() {
  // Whole units only: 345 minutes (+05:45) become 11, and -210 become -7.
  return static_cast<std::int16_t>(LocalUTCOffsetMinutes() / kMinutesPerOffsetUnit);
}

std::uint32_t CurrentSeconds() {
  return static_cast<std::uint32_t>(std::time(nullptr)) + kSecondsEpochShift;
}

void DateTimeFromSeconds(DateTimeRec& record, std::uint32_t seconds) {
  if (seconds == 0) {
    gHost.coreTool->CurrentDate(&record);
    return;
  }
  // The subtraction wraps in 32 bits before it is widened, so a count below the shift gives a late
  // time and not a negative one: 1 becomes 2208988801.
  const auto unix =
      static_cast<std::time_t>(static_cast<std::uint32_t>(seconds - kSecondsEpochShift));
  std::tm local{};
  if (localtime_r(&unix, &local) == nullptr) return;
  const int year = local.tm_year > 999 ? local.tm_year : local.tm_year + 1900;
  record = {.year = static_cast<std::int16_t>(year),
            .month = static_cast<std::int16_t>(local.tm_mon + 1),
            .day = static_cast<std::int16_t>(local.tm_mday),
            .hour = static_cast<std::int16_t>(local.tm_hour),
            .minute = static_cast<std::int16_t>(local.tm_min),
            .second = static_cast<std::int16_t>(local.tm_sec),
            .millisecond = 0,
            .dayOfWeek = static_cast<std::int16_t>(local.tm_wday),
            .offset = LocalUTCOffset()};
}

namespace {
std::int64_t LocalMoment(const DateTimeRec& r) {
  std::tm broken{};
  broken.tm_sec = r.second;
  broken.tm_min = r.minute;
  broken.tm_hour = r.hour;
  broken.tm_mday = r.day;
  broken.tm_mon = r.month - 1;
  broken.tm_year = r.year - 1900;
  // Both dates are read as standard time, so no daylight saving hour slips in between a summer and
  // a winter date.
  broken.tm_isdst = 0;
  return static_cast<std::int64_t>(std::mktime(&broken));
}
}  // namespace

std::int64_t SecondsBetweenDateTimes(const DateTimeRec& a, const DateTimeRec& b) {
  std::int64_t difference = LocalMoment(a) - LocalMoment(b);
  // 12:00 at offset 2 and 11:00 at offset 0 are 3600 seconds apart on the clock; taking off 2 *
  // 1800 leaves 0, the same moment.
  if (a.offset != kUnknownUTCOffset && b.offset != kUnknownUTCOffset)
    difference -= std::int64_t{a.offset - b.offset} * kSecondsPerOffsetUnit;
  return difference;
}

}  // namespace vidadi
