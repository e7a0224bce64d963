#pragma once
// One recording: samples from the default sound input written to a WAVE
// file as they come, the header completed when it stops. A failing device
// or write stops it and is kept to be reported.
//
// VERDANT_SOUND_INPUT may name a WAVE file whose samples then stand in for
// the microphone (a machine without one, a batch run, the tests).

#include <QAudioFormat>
#include <QFile>
#include <QObject>
#include <QTimer>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "host/media/sound/pcm_sound.h"

class QAudioSource;
class QIODevice;

namespace verdant::sound {

class SoundRecorder : public QObject {
 public:
  /// Starts at once. Raises kErrNoSoundDevice when there is no sound input,
  /// a file error when the file cannot be written.
  explicit SoundRecorder(const std::string& path);
  ~SoundRecorder() override;

  /// 0 while all is well, else the code of what stopped the recording.
  std::int32_t failure() const { return failure_; }
  /// Stops and completes the file; answers the bytes of samples. Raises the
  /// failure that stopped the recording, if any.
  std::uint32_t Stop();

 private:
  void StartDevice();
  void StartFeed(const std::string& feedPath);
  void Take(const char* data, qint64 size);
  void Fail(std::int32_t code, const std::string& detail);
  void StopInput();

  std::string path_;
  QFile file_;
  QAudioFormat format_;
  std::unique_ptr<QAudioSource> source_;
  QIODevice* input_ = nullptr;
  std::optional<PcmSound> feed_;
  std::size_t fed_ = 0;
  QTimer feedTimer_;
  std::uint32_t written_ = 0;
  std::int32_t failure_ = 0;
  std::string detail_;
  bool stopped_ = false;
};

}  // namespace verdant::sound
