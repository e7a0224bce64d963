#pragma once
// The MD5 digest of everything a host stream yields. Review code derives
// short identifiers from it; the 16 raw bytes are all this gives.

#include <array>
#include <cstddef>
#include <cstdint>

#include "verd_types.h"

namespace vidadi {

using MD5Digest = std::array<std::uint8_t, 16>;

/// Reads the stream to its end (VerdSupport.ReadFile, blocks of 1024 bytes)
/// and writes the digest of those bytes. Answers the number of bytes read.
/// The stream stays open; a host error while reading passes to the caller.
std::size_t DigestStream(SXStream stream, MD5Digest& digest);

}  // namespace vidadi
