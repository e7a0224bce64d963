#pragma once
// A read stream over bytes that the stream itself owns.

#include <string>
#include <vector>

#include "verd_types.h"

namespace vidadi::soap {

/// A new read stream (the caller closes it) that delivers the bytes once.
SXStream OpenOwnedBytesStream(std::string bytes);
/// The same over bytes in blocks, delivered one block after the other.
SXStream OpenOwnedBytesStream(std::vector<std::string> blocks);

}  // namespace vidadi::soap
