#pragma once
// A read stream over a file that is deleted once the stream is closed: the
// bodies of received parts live in such files only while they are read.

#include "verd_types.h"

namespace vidadi {

/// A new read stream (the caller closes it) over the open file from its
/// position. The stream owns the file: closing the stream closes the file
/// and removes it from its folder. Raises the host's error when the file
/// cannot be read; the file then stays the caller's.
SXStream OpenSelfDeletingFileStream(SXFile file);

}  // namespace vidadi
