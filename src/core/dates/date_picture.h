#pragma once
// Writing a date by a picture such as "yyyy.mm.dd HH:MM:ss Z".
//
// Runs of a letter select a field: yy, yyyy (year); m, mm (month); d, dd
// (day); H, HH (hour, space- or zero-padded); h, hh (12-hour clock); M, MM
// (minute); s, ss (second); t, tt ("a"/"am" or "p"/"pm"); Z or ZZ and z
// (the offset). A backslash copies the next character; other characters are
// copied. Runs of another length write nothing.

#include <string>
#include <string_view>

#include "verd_date.h"

namespace vidadi {

/// The date written by the picture, in UTF-16 units.
std::u16string FormatDatePicture(const DateTimeRec& date, std::u16string_view picture);

/// The same for a single-byte picture; characters above 0x7F are copied as they stand.
std::string FormatDatePicture(const DateTimeRec& date, std::string_view picture);

}  // namespace vidadi
