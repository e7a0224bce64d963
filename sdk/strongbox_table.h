#pragma once
// "Strongbox": message digests. Version 1.
//
// Any thread; nothing is kept between calls.

#include <cstddef>
#include <cstdint>

#include "verd_table.h"

/// The longest digest Strongbox gives (SHA-1: 20 bytes, MD5: 16).
inline constexpr std::size_t kStrongboxMaxDigest = 64;

struct StrongboxTable {
  VerdTableHeader header;

  /// Digests `length` bytes with the algorithm named "SHA1" or "MD5" (any
  /// letter case) into `digest`, which holds `capacity` bytes. Answers the
  /// digest's length; 0 for an unknown algorithm or a buffer too small.
  std::size_t (*Digest)(const char* algorithm, const void* bytes, std::size_t length, void* digest,
                        std::size_t capacity);
};

inline constexpr std::uint32_t kStrongboxVersion = 1;
