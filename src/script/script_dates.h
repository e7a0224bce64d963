#pragma once
// The plug-in's date record as a script Date and back.

#include <string>

#include "qshft_table.h"
#include "verd_date.h"

namespace vidadi {

/// The text the engine evaluates for a date, for example
/// new Date("5 March 2024 13:04:05 GMT"). The month must be 1 to 12.
std::string ScriptDateSource(const DateTimeRec& date);

/// Stores a new script Date for the record into the value.
void DateToScriptValue(QSHFTValue result, const DateTimeRec& date);

/// Reads a script Date (day of week 0 for Sunday, offset in half hours
/// east); false, with the record unchanged, for any other value.
bool ScriptValueToDate(QSHFTValue value, DateTimeRec& date);

}  // namespace vidadi
