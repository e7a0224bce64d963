#pragma once
// The samples of a PDF sound stream, made playable: the stream keeps them
// most significant byte first, unsigned ("Raw"), signed, or companded
// ("muLaw", "ALaw") at 8 bits.

#include "host/media/sound/pcm_sound.h"
#include "verd_types.h"

namespace verdant::sound {

/// Decodes a sound stream ("R", "C", "B", "E"). Raises kErrBadParameter,
/// naming the object, for an object that is no sound stream or a format
/// that cannot be played.
PcmSound SoundStreamSamples(ZilObj stream, const char* operation);

}  // namespace verdant::sound
