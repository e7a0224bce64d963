#pragma once
// A user's file as a stream object of a PDF document, as file attachments
// keep it.

#include "verd_types.h"

namespace vidadi {

class CHostPath;

/// A new stream object of the document holding the file's bytes, stored
/// ASCII85-encoded, with its lengths completed. A file that cannot be opened
/// for reading raises kFileErrCannotOpen + kFileErrorBase; the file is
/// closed in every case.
ZilObj NewFileStreamObject(ZilDoc doc, const CHostPath& path);

}  // namespace vidadi
