#include "net/http/http_dates.h"

#include <cstdio>
#include <cstdlib>

namespace vidadi {

namespace {

constexpr const char* kDayNames[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* kMonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::string Zone(std::int16_t offset, const char* utc) {
  if (offset == 0) return utc;
  char zone[16];
  const int halfHours = std::abs(offset);
  std::snprintf(zone, sizeof zone, "%c%02d:%02d", offset < 0 ? '-' : '+', halfHours / 2,
                halfHours % 2 != 0 ? 30 : 0);
  return zone;
}

}  // namespace

void FormatHTTPDate(const DateTimeRec& date, std::string& out) {
  if (date.month < 1 || date.month > 12 || date.day < 1 || date.day > 31 || date.dayOfWeek < 0 ||
      date.dayOfWeek > 6)
    return;
  char text[64];
  std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d ", kDayNames[date.dayOfWeek],
                date.day, kMonthNames[date.month - 1], date.year, date.hour, date.minute,
                date.second);
  out = text + Zone(date.offset, "GMT");
}

void FormatISO8601Date(const DateTimeRec& date, std::string& out) {
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", date.year, date.month,
                date.day, date.hour, date.minute, date.second, date.millisecond);
  out = text + Zone(date.offset, "Z");
}

}  // namespace vidadi
