#pragma once
// Plays one sound on the default sound output; a new one replaces it.
//
// VERDANT_SOUND_OUTPUT may name a file that then receives what would be
// played, as a WAVE file (a machine without speakers, the tests).

#include <QBuffer>
#include <QByteArray>

#include <memory>

#include "host/media/sound/pcm_sound.h"

class QAudioSink;

namespace verdant::sound {

class SoundPlayer {
 public:
  /// Starts playing. Raises kErrNoSoundDevice when there is no sound output
  /// or it cannot play the format; a file error for the stand-in file.
  explicit SoundPlayer(PcmSound sound);
  ~SoundPlayer();
  SoundPlayer(const SoundPlayer&) = delete;
  SoundPlayer& operator=(const SoundPlayer&) = delete;

  bool IsPlaying() const;

 private:
  QByteArray samples_;
  QBuffer buffer_;
  std::unique_ptr<QAudioSink> sink_;
};

}  // namespace verdant::sound
