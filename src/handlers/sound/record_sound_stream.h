#pragma once
// The sound of a new sound comment: asked for in the recording dialog and
// made a sound stream of the document.

#include <cstdint>

#include "verd_types.h"

namespace vidadi {

struct RecordedSound {
  ZilObj stream;           // the null object when the user cancelled
  std::int64_t fileBytes;  // the size of the sound's file
};

/// Runs the recording dialog and answers the sound as a stream of the
/// document. Only the dialog's own recording is removed afterwards; a
/// chosen file stays. A file that is no readable WAVE raises (the file
/// stays as it was).
RecordedSound RecordSoundStream(VXDoc doc, ZilDoc zilDoc);

}  // namespace vidadi
