#pragma once
// The URL and date operations of the "Conduit" table (see conduit_table.h).

#include <cstddef>
#include <cstdint>

#include "conduit_table.h"

namespace verdant {

std::int32_t SplitURL(const char* url, ConduitURLParts* parts);
std::int32_t CombineURL(const char* base, const char* relative, char* buffer,
                        std::size_t* inOutSize, std::size_t* outLength);
bool CanonicalizeURL(const char* url, char* buffer, std::size_t* inOutSize, std::size_t* outLength);
bool ParseHTTPDate(const char* text, DateTimeRec* date);

}  // namespace verdant
