/*
 * Expands a date picture in one left-to-right scan that the UTF-16 and single-byte entry points
 * share. Format copies literals, resolves backslashes and measures runs of field letters;
 * FieldText turns a letter and its run length into ASCII text, which is then converted to the
 * output's character type. Only the Z field looks beyond the record, at the machine's current
 * local offset, so the same date can come out differently in another zone.
 */
#include "core/dates/date_picture.h"

#include <cstdio>
#include <cstdlib>

#include "core/dates/local_time.h"

namespace vidadi {

namespace {

constexpr int kHoursOnClock = 12;
constexpr int kMinutesPerHour = 60;

/// printf of one number into a short buffer.
std::string Number(const char* format, int value) {
  char buffer[16];
  const int n = std::snprintf(buffer, sizeof buffer, format, value);
  return std::string(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
}

/// A field picked by a run of letters; unknown lengths pick nothing.
std::string NumberField(std::size_t run, const char* one, const char* two, int value) {
  if (run == 1) return Number(one, value);
  if (run == 2) return Number(two, value);
  return {};
}

/// The offset as "Z", "+05'30'" (Z runs) or "+0530" (z).
std::string OffsetText(int offset, bool apostrophes) {
  // An offset of 11 half-hour units gives 11 / 2 = 5 hours and 330 % 60 = 30 minutes, so +05'30'
  // or +0530. Zero is written as Z in both forms.
  if (offset == 0) return "Z";
  const int units = std::abs(offset);
  char buffer[16];
  // The sign comes from the offset itself because the hours can lose it: -1 has 0 hours and must
  // read -00'30'.
  const char sign = offset < 0 ? '-' : '+';
  const int hours = units / 2;
  const int minutes = (units * kMinutesPerOffsetUnit) % kMinutesPerHour;
  std::snprintf(buffer, sizeof buffer, apostrophes ? "%c%02d'%02d'" : "%c%02d%02d", sign, hours,
                minutes);
  return buffer;
}

std::string FieldText(const DateTimeRec& date, char32_t letter, std::size_t run) {
  const int hour12 = date.hour > kHoursOnClock ? date.hour - kHoursOnClock : date.hour;
  const bool morning = date.hour < kHoursOnClock;
  switch (letter) {
    case 'y':
      if (run == 2) return Number("%02d", date.year % 100);
      if (run == 4) return Number("%04d", date.year);
      return {};
    case 'm':
      return NumberField(run, "%d", "%02d", date.month);
    case 'd':
      return NumberField(run, "%d", "%02d", date.day);
    case 'H':
      return NumberField(run, "%2d", "%02d", date.hour);
    case 'h':
      return NumberField(run, "%d", "%02d", hour12);
    case 'M':
      return NumberField(run, "%2d", "%02d", date.minute);
    case 's':
      return NumberField(run, "%2d", "%02d", date.second);
    case 't':
      if (run == 1) return morning ? "a" : "p";
      if (run == 2) return morning ? "am" : "pm";
      return {};
    case 'Z':
      // The local offset goes without saying, unless the picture insists.
      if (date.offset == LocalUTCOffset() && run != 2) return {};
      return OffsetText(date.offset, true);
    case 'z':
      return OffsetText(date.offset, false);
    default:
      return {};
  }
}

// Keep this list in step with the cases of FieldText: a letter missing here is copied as a
// literal, and one missing there vanishes from the output.
bool IsFieldLetter(char32_t c) {
  switch (c) {
    case 'y':
    case 'm':
    case 'd':
    case 'H':
    case 'h':
    case 'M':
    case 's':
    case 't':
    case 'Z':
    case 'z':
      return true;
    default:
      return false;
  }
}

template <typename Char>
std::basic_string<Char> Format(const DateTimeRec& date, std::basic_string_view<Char> picture) {
  std::basic_string<Char> out;
  std::size_t i = 0;
  while (i < picture.size()) {
    const Char c = picture[i];
    if (c == Char('\\')) {
      // The escaped character skips the field check, so a backslash before d writes a plain d. A
      // backslash at the very end writes nothing, and the step of 2 ends the scan.
      if (i + 1 < picture.size()) out += picture[i + 1];
      i += 2;
      continue;
    }
    if (!IsFieldLetter(static_cast<char32_t>(c))) {
      out += c;
      ++i;
      continue;
    }
    // ZZ is one field of length 2, but zz is two fields of length 1 and writes the offset twice.
    std::size_t run = 1;
    if (c != Char('z'))  // a "z" always stands alone
      while (i + run < picture.size() && picture[i + run] == c) ++run;
    for (const char ascii : FieldText(date, static_cast<char32_t>(c), run)) out += Char(ascii);
    i += run;
  }
  return out;
}

}  // namespace

std::u16string FormatDatePicture(const DateTimeRec& date, std::u16string_view picture) {
  return Format<char16_t>(date, picture);
}

std::string FormatDatePicture(const DateTimeRec& date, std::string_view picture) {
  return Format<char>(date, picture);
}

}  // namespace vidadi
