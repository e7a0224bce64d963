#pragma once
// Stream values inside SOAP messages: written as base64 text.

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"

namespace vidadi::soap {

/// A stream value (owned by the message tree) that reads the value's stream
/// as base64 text; the value's stream stays its holders'.
CAgg Base64TextOf(CAgg& streamValue);

}  // namespace vidadi::soap
