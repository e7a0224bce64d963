#pragma once
// Temporary files named for what they hold: ".fdf" for comment exchange,
// ".pdf" for documents and so on.

#include "verd_types.h"

namespace vidadi {

/// Creates a new empty file exclusively in the temporary folder, with a name
/// ending in "." + letter + "df", and answers its path (the caller releases
/// it and removes the file). A null file system becomes the default one and
/// is handed back. A host that cannot make the file raises its file error:
/// there is no fallback name, which another program could have taken.
SXPath MakeTempFilePathWithExtension(char letter, SXFileSys& fileSys);

}  // namespace vidadi
