#pragma once
// Dates as the viewer shows them: "2007-02-01 09:05:03", in every locale.

#include "verd_date.h"

namespace verdant {

/// VerdView.FormatDate: a C text in host memory, the caller's.
char* FormatDate(const DateTimeRec* date);

}  // namespace verdant
