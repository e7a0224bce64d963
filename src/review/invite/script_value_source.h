#pragma once
// The source text of a script value, written by the plug-in: the value's
// own toSource (which any script can replace) is never asked.

#include <string>

#include "qshft_table.h"

namespace vidadi {

/// A script literal that makes the value again: strings, numbers,
/// booleans, null and undefined as literals, dates as "new Date(ms)",
/// arrays and plain objects member by member. Functions, and what lies
/// deeper than a settings value reasonably goes, become undefined.
std::string ScriptValueSource(QSHFTValue value);

}  // namespace vidadi
