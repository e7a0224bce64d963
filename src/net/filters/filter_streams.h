#pragma once
// Host streams that encode or decode hexadecimal or base64 text on the fly
// (coding: kHexCoding or kBase64Coding). Main thread.

#include "verd_types.h"

namespace vidadi {

/// A read stream of the decoded bytes of `source`; closing it closes the
/// source when `closeSource` is set. The caller closes it (CloseStream).
SXStream OpenDecodingStream(SXStream source, int coding, bool closeSource);
/// A read stream of the encoded text of `source`.
SXStream OpenEncodingStream(SXStream source, int coding, bool closeSource);
/// A write stream that encodes what is written to it into `destination`;
/// closing it writes the end of the encoding, then closes the destination
/// when `closeDestination` is set.
SXStream OpenEncodingWriteStream(SXStream destination, int coding, bool closeDestination);

}  // namespace vidadi
