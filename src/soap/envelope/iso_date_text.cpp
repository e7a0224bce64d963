/*
 * Parses with one cursor, `at`, that moves over the trimmed text from left to right. Digits and
 * Expect check the bounds themselves and advance the cursor only on a match, so their calls can be
 * chained and the first mismatch ends the parse. The fields are gathered in locals and copied out
 * last, which keeps a failed parse from touching the caller's record.
 */
#include "soap/envelope/iso_date_text.h"

#include <cctype>
#include <cstdlib>

namespace vidadi::soap {

namespace {

/// Reads exactly n digits at `at`.
bool Digits(const std::string& text, std::size_t& at, std::size_t n, int& out) {
  if (at + n > text.size()) return false;
  out = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const char c = text[at + i];
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    out = out * 10 + (c - '0');
  }
  at += n;
  return true;
}

bool Expect(const std::string& text, std::size_t& at, char c) {
  if (at >= text.size() || text[at] != c) return false;
  ++at;
  return true;
}

}  // namespace

bool ParseIsoDateText(const std::string& input, DateTimeRec& date) {
  std::size_t first = input.find_first_not_of(" \t\r\n");
  std::size_t last = input.find_last_not_of(" \t\r\n");
  if (first == std::string::npos) return false;
  const std::string text = input.substr(first, last - first + 1);
  std::size_t at = 0;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millis = 0;
  if (!Digits(text, at, 4, year) || !Expect(text, at, '-') || !Digits(text, at, 2, month) ||
      !Expect(text, at, '-') || !Digits(text, at, 2, day))
    return false;
  if (month < 1 || month > 12 || day < 1 || day > 31) return false;
  int offsetMinutes = 0;
  bool zoned = false;
  // A date alone skips this block, leaving the time at 0 and the zone unknown.
  if (at < text.size()) {
    if (!Expect(text, at, 'T') || !Digits(text, at, 2, hour) || !Expect(text, at, ':') ||
        !Digits(text, at, 2, minute) || !Expect(text, at, ':') || !Digits(text, at, 2, second))
      return false;
    // Second 60 is let through for a leap second.
    if (hour > 23 || minute > 59 || second > 60) return false;
    if (at < text.size() && text[at] == '.') {
      ++at;
      // The scale runs 100, 10, 1, 0, so ".25" gives 200 + 50 = 250, and digits after the third
      // are consumed but add nothing: ".1239" gives 123.
      int scale = 100;
      while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
        millis += (text[at] - '0') * scale;
        scale /= 10;
        ++at;
      }
    }
    if (at < text.size()) {
      zoned = true;
      if (text[at] == 'Z') {
        ++at;
      } else {
        const char sign = text[at];
        if (sign != '+' && sign != '-') return false;
        ++at;
        int hours = 0, minutes = 0;
        if (!Digits(text, at, 2, hours) || !Expect(text, at, ':') || !Digits(text, at, 2, minutes))
          return false;
        // "-05:30" gives (5 * 60 + 30) * -1 = -330.
        offsetMinutes = (hours * 60 + minutes) * (sign == '-' ? -1 : 1);
      }
      if (at != text.size()) return false;
    }
  }
  date = DateTimeRec{};
  date.year = static_cast<std::int16_t>(year);
  date.month = static_cast<std::int16_t>(month);
  date.day = static_cast<std::int16_t>(day);
  date.hour = static_cast<std::int16_t>(hour);
  date.minute = static_cast<std::int16_t>(minute);
  date.second = static_cast<std::int16_t>(second);
  date.millisecond = static_cast<std::int16_t>(millis);
  // "Z" is stored as offset 0, which differs from a text without a zone. The division drops any
  // remainder below one unit.
  date.offset =
      zoned ? static_cast<std::int16_t>(offsetMinutes / kMinutesPerOffsetUnit) : kUnknownUTCOffset;
  return true;
}

}  // namespace vidadi::soap
