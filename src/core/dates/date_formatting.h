#pragma once
// Dates as text in the styles the plug-in shows and stores them.

#include <string>

#include "verd_date.h"

namespace vidadi {

enum class DateStyle {
  kPDF = 0,             // "D:yyyymmddHHMMssZ": the zone only when it is not the local one
  kPlain = 1,           // "yyyy.mm.dd HH:MM:ss Z"
  kViewerWithZone = 2,  // as the viewer shows dates, then " Z"
  kPDFWithZone = 3,     // "D:yyyymmddHHMMssZZ", as annotations store dates
  kViewerLocal = 4,     // as the viewer shows dates, moved into local time
};

/// The date as single-byte text. The viewer styles raise the viewer's error
/// for a record that is no date.
std::string FormatDateTimeText(const DateTimeRec& date, DateStyle style);

/// The same as a C text in host memory, the caller's (VerdSupport.Free).
char* FormatDateTimeCText(const DateTimeRec& date, DateStyle style);

}  // namespace vidadi
