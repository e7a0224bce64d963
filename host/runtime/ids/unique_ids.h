#pragma once
// Random 16-byte identifiers and their text form.

#include <cstddef>

#include "verd_support_table.h"

namespace verdant {

void NewUniqueId(VerdUniqueId* out);
/// "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx" in lower-case hex, with a NUL;
/// kErrBadParameter for a buffer under kUniqueIdTextSize bytes.
void UniqueIdToText(const VerdUniqueId* id, char* buffer, std::size_t size);

}  // namespace verdant
