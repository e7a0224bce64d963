#pragma once
// The short info record that annotation handlers give the host's lists.

#include <cstdint>

#include "pdmodel_table.h"

namespace vidadi {

class CAgg;

/// The version field of records from the shared handler; subtype handlers
/// put their own value in its place.
inline constexpr Fixed kSharedInfoVersion = Fixed::FromRaw(0x20000);

/// A new record in host memory (freed by CPDAnnotHandler::DeleteInfo) from
/// a dictionary holding "author", "contents" and "modDate". Texts keep all
/// their bytes and end in two NULs, so UTF-16 texts arrive whole.
PDAnnotInfo* NewAnnotInfoRecord(std::uint32_t flags, CAgg& props, Fixed version);

}  // namespace vidadi
