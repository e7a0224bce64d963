#pragma once
// The dates that CAgg conversions read and write (PDF date texts, seconds
// since 1 January 1900 in local time).

#include <cstdint>
#include <string>

#include "core/text/text_string.h"
#include "verd_date.h"

namespace vidadi::agg_dates {

/// Seconds since 1 January 1900, local time; 0 gives the current date.
DateTimeRec FromSeconds(std::int64_t seconds);
/// Parses a date text into date; a rejected text leaves date as the parser left it.
void ParseInto(const TextString* text, DateTimeRec& date);
/// The date's text (style 0) as a new record.
CTextStringPtr Format(const DateTimeRec& date);

}  // namespace vidadi::agg_dates
