#pragma once
// Hexadecimal and base64 filters: read streams that deliver the encoded or
// decoded bytes of a source stream as they are read.
//
// A read answers at least one byte until the source is exhausted and every
// carried byte was written out, so short reads and tails are never lost.
// Decoders skip white space; a base64 decoder ends its stream at the first
// character outside the alphabet, a hex decoder reads other characters as 0.
// Main thread only.

#include <cstdint>

#include "verd_types.h"

namespace vidadi {

enum FilterKind : std::int32_t { kFilterBase64 = 0, kFilterHex = 1 };

/// A new read stream (the caller closes it) of the source's bytes encoded;
/// with `closeSource` closing it closes the source too.
SXStream OpenEncodingStream(SXStream source, std::int32_t kind, bool closeSource);
/// The same, decoding.
SXStream OpenDecodingStream(SXStream source, std::int32_t kind, bool closeSource);

}  // namespace vidadi
