#pragma once
// A file embedded in a document: the file specification that a file
// attachment carries under "FS".

#include "verd_types.h"

namespace vidadi {

class CHostPath;

/// A new indirect file specification in the document holding a copy of the
/// file's bytes, named by the file's name. A file that cannot be read
/// raises its file error; nothing is added to the document's pages.
ZilObj NewEmbeddedFileSpec(ZilDoc doc, const CHostPath& path);

}  // namespace vidadi
