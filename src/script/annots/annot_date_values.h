#pragma once
// The date properties of a comment ("modDate", "creationDate") take a Date
// or a PDF date text; any other value would become a made-up date.

#include "core/agg/agg.h"

namespace vidadi {

/// Whether `name` is one of the comment's date properties.
bool IsAnnotDateProperty(const char* name);

/// Whether the value can be a date property's: a date, or a text that reads
/// as a PDF date ("D:20240305130405Z"). Main thread.
bool IsDateValue(const CAgg& value);

/// The first date property of an atom-keyed dictionary whose value is no
/// date, or null when every one is.
const char* FirstNonDateEntry(CAgg& props);

}  // namespace vidadi
