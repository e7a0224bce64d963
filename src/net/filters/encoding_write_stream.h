#pragma once
// A write stream that encodes what is written to it as hexadecimal or
// base64 text into another stream (the read-side filters are in
// stream_filters.h). Main thread.

#include <cstdint>

#include "verd_types.h"

namespace vidadi {

/// A new write stream (the caller closes it) that passes the encoding of
/// its bytes (kind: kFilterBase64 or kFilterHex) to `destination`; closing
/// it writes the end of the encoding, then closes the destination when
/// `closeDestination` is set.
SXStream OpenEncodingWriteStream(SXStream destination, std::int32_t kind, bool closeDestination);

}  // namespace vidadi
