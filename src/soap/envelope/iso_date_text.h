#pragma once
// Dates in the ISO 8601 form of xsd:dateTime.

#include <string>

#include "verd_date.h"

namespace vidadi::soap {

/// Reads "yyyy-mm-ddThh:mm:ss", optional fraction, optional "Z" or +hh:mm
/// (a date alone is midnight). False, the record untouched, for anything else.
bool ParseIsoDateText(const std::string& text, DateTimeRec& date);

}  // namespace vidadi::soap
