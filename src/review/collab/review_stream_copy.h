#pragma once
// Copying a host stream into a file of a review folder. Main thread.

#include "core/files/host_path.h"
#include "verd_types.h"

namespace vidadi {

/// Copies the whole stream into the write stream in blocks. Raises
/// kErrGeneral when the write stream takes nothing of a block (a full disk,
/// a closed connection), so a short copy is never taken for a whole one.
void CopyStreamData(SXStream from, SXStream to);

/// Writes the stream into the file at `path` (made when missing), which
/// holds exactly the stream's bytes afterwards: an older, longer content
/// leaves no tail. False when the file cannot be opened, a block is not
/// taken, or closing it (on a web server: the upload) fails.
bool WriteStreamToFile(const CHostPath& path, SXStream from);

}  // namespace vidadi
