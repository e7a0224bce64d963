#pragma once
// Macintosh's "sound recording and playback" (see macintosh_table.h).

#include <cstdint>

#include "macintosh_table.h"

namespace verdant::sound {

void StartSoundRecording(SXPath path);
std::int32_t SoundRecordingFailure();
std::int64_t StopSoundRecording();
void PlaySoundFile(SXPath path);
void PlaySoundStream(ZilObj sound);
bool IsSoundPlaying();
void StopSound();
SXPath ChooseSoundFile(VXDoc doc);

}  // namespace verdant::sound
