#pragma once
// Reading PDF date strings: "D:YYYYMMDDHHmmSSOHH'mm'", where every field
// after the year may be left off.

#include "verd_date.h"

namespace vidadi {

/// Fills the record from the text (the "D:" prefix is optional). Answers
/// true when the text is a valid date that ends at a field boundary; on
/// false the record holds the fields read before the fault. Missing fields
/// take month 1, day 1, time 0; a text with seconds and no zone takes the
/// local offset. The day of week counts from Monday (0) to Sunday (6).
bool ParseDateString(const char* text, DateTimeRec& record);

/// The day of week of a calendar date, 0 for Monday to 6 for Sunday.
int DayOfWeekFromMonday(int year, int month, int day);

}  // namespace vidadi
