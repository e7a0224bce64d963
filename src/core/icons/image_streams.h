#pragma once
// Host streams over the bytes of the plug-in's images. The bytes are read
// from the plug-in's resources on the first read, not when the stream
// opens; the stream's state goes when the host closes it.

#include "verd_types.h"

namespace vidadi {

/// A read stream over the image of that name; null for a name that is not
/// in the image table.
SXStream OpenImageStream(const char* name);

}  // namespace vidadi
