#pragma once
// A recorded sound as a PDF sound stream, as sound comments carry it.

#include "verd_types.h"

namespace vidadi {

class CHostPath;
struct WaveSound;

/// A new sound stream of the document ("Type" "Sound" with its rate,
/// channels, bits and encoding), its samples compressed.
ZilObj NewSoundStream(ZilDoc doc, const WaveSound& sound);
/// The same from a WAVE file. A file that cannot be read raises its file
/// error; one that is too large or no readable WAVE raises
/// kErrBadParameter. The document is not touched then.
ZilObj NewSoundStreamFromFile(ZilDoc doc, const CHostPath& path);

}  // namespace vidadi
