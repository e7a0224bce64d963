#pragma once
// Encoders for the standard PDF filters that a new stream object may name:
// each writes the bytes that the filter of that name decodes back to the
// input.

#include <string>
#include <string_view>

namespace verdant {

/// True for the filter names (without slash) that EncodeForFilter knows:
/// ASCII85Decode, ASCIIHexDecode and FlateDecode.
bool CanEncodeForFilter(std::string_view filter);

/// The bytes encoded for one filter; raises kErrBadParameter for a filter
/// that CanEncodeForFilter refuses.
std::string EncodeForFilter(std::string_view filter, const std::string& bytes);

}  // namespace verdant
