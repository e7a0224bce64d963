#pragma once
// The errors with which the builders of trees from XML stop a document.

#include <cstdint>

#include "core/text/text_string.h"

namespace vidadi {

/// The error of a tree that would take more than `factor` times the
/// document's size and `allowance` bytes more.
CTextStringPtr TreeTooLargeText(std::int64_t factor, std::int64_t allowance);

/// The error of a document in an encoding the parser does not know (null:
/// none named).
CTextStringPtr UnknownEncodingText(const char* encodingName);

}  // namespace vidadi
