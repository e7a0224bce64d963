#pragma once
// Base64 of RFC 4648 (standard alphabet, "=" padding, no line breaks) for
// credentials and digests. No host calls; any thread.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vidadi {

std::string Base64Encode(std::string_view bytes);

/// The bytes of a text, or none when it does not decode: a character
/// outside the alphabet (white space included) or a final single
/// character. Trailing "=" padding is dropped first when the length is a
/// multiple of 4; a final group of two or three characters gives one or two bytes.
std::optional<std::string> Base64Decode(std::string_view text);

/// The MD5 digest (RFC 1321) of the bytes, base64-encoded: 24 characters
/// ending in "==".
std::string MD5Base64(std::string_view bytes);

}  // namespace vidadi
