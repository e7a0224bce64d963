/*
 * Prints a checked date as fixed-width text into a newly allocated block that passes to the
 * caller.
 */
#include "host/runtime/time/viewer_date.h"

#include <cstdio>

#include "host/runtime/core/host_errors.h"
#include "host/runtime/core/served_memory.h"
#include "host/runtime/time/host_time.h"

namespace verdant {

char* FormatDate(const DateTimeRec* date) {
  if (date == nullptr) RaiseError(kErrBadParameter, "FormatDate: no date given");
  // The check comes before the allocation, so a refused date leaves no block behind.
  CheckDate("FormatDate", *date);
  constexpr std::size_t kLength = 48;  // room for any 16-bit values
  auto* text = static_cast<char*>(AllocateBlock(kLength));
  std::snprintf(text, kLength, "%04d-%02d-%02d %02d:%02d:%02d", date->year, date->month, date->day,
                date->hour, date->minute, date->second);
  return text;
}

}  // namespace verdant
