#pragma once
// A temporary file path inside a temporary folder of its own: review code
// writes a package file there under the name the user will see.

#include "core/files/host_path.h"
#include "verd_types.h"

namespace vidadi {

/// A path named by the last "/"-separated component of `name`, inside a new
/// private folder "<temporary name>.dir" beside the temporary files. The
/// folder is made, the file is not. No path when the host answers a failure
/// code or the name is empty; host errors pass to the caller. Nothing is
/// left on disk unless a path is answered.
CHostPath MakeTempFilePathInNewFolder(SXText name);

/// Removes the file and then the folder that holds it; the path is released.
void RemoveTempFileAndFolder(SXFileSys fileSys, SXPath path);

}  // namespace vidadi
