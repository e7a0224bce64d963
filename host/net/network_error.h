#pragma once
// curl's results as Conduit's network error codes.

#include <curl/curl.h>

#include <cstdint>

namespace verdant {

/// The ConduitNetworkError of a failed transfer (kNetErrNone for CURLE_OK).
std::int32_t NetworkErrorOf(CURLcode result);

}  // namespace verdant
