#pragma once
// A read stream over bytes that the stream itself owns.

#include <string>

#include "verd_types.h"

namespace vidadi::soap {

/// A new read stream (the caller closes it) that delivers the bytes once.
SXStream OpenOwnedBytesStream(std::string bytes);

}  // namespace vidadi::soap
