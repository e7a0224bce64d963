#pragma once
// Message digests on OpenSSL, for the "Strongbox" table.

#include <cstddef>

namespace verdant {

/// Strongbox.Digest: see strongbox_table.h.
std::size_t Digest(const char* algorithm, const void* bytes, std::size_t length, void* digest,
                   std::size_t capacity);

}  // namespace verdant
