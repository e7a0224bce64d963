#pragma once
// What the user reads for a network failure or an HTTP status.

#include <cstdint>

#include "core/text/text_string.h"
#include "string_ids.h"
#include "verd_types.h"

namespace vidadi {

/// The string of a Conduit network error code (IDS_NETWORK_GENERAL for
/// codes it does not know).
StringId NetworkErrorStringId(std::int32_t code);
/// The string of an HTTP status that failed.
StringId HTTPStatusStringId(std::int32_t status);

/// A new TextString of the error's string; the caller destroys it.
TextString* NetworkErrorText(std::int32_t code);

}  // namespace vidadi
