#pragma once
// Resolving a relative URL against a base URL.

#include <cstdint>

namespace vidadi {

/// Writes the URL that `relative` names when read against `base` into the
/// caller's buffer of `*size` bytes. On success `*size` becomes the text's
/// length. When the buffer is too small nothing is written, `*size` becomes
/// the size needed (with the NUL) and the error kURLBufferTooSmall.
bool ResolveURL(const char* base, const char* relative, char* buffer, std::int32_t* size,
                std::int32_t* error);

}  // namespace vidadi
