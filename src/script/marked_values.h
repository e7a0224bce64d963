#pragma once
// Marked script values: strings that carry a "SafeString" mark, and
// script errors that carry a host error code.

#include <cstdint>

#include "qshft_table.h"

namespace vidadi {

/// A new string value of the text (UTF-16 after an FE FF mark, else bytes in
/// the host's encoding) whose object carries the private data "SafeString":
/// the atom of its bytes. The caller's (ReleaseValue); null when the engine
/// makes none.
QSHFTValue MakeSafeStringValue(QSHFTContext engine, const char* text);

/// Stores a new script error "method: message" into `out`, with the
/// property "errorCode" holding the host error code as decimal text.
void NewScriptErrorValue(QSHFTContext engine, const char* method, const char* message,
                         std::int32_t hostErrorCode, QSHFTValue out);

}  // namespace vidadi
