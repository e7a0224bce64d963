#pragma once
// Dates as HTTP and ISO 8601 write them.

#include <string>

#include "verd_date.h"

namespace vidadi {

/// "Mon, 05 Mar 2007 14:07:09 GMT", or the zone as "+01:00"; the offset
/// counts half hours. Leaves `out` unchanged for a month outside 1 to 12, a
/// day outside 1 to 31 or a day of week outside 0 (Sunday) to 6.
void FormatHTTPDate(const DateTimeRec& date, std::string& out);
/// "2007-03-05T14:07:09.250Z", or the zone as above.
void FormatISO8601Date(const DateTimeRec& date, std::string& out);

}  // namespace vidadi
