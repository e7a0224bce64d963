/*
 * Plays a block of PCM samples through the default output, or writes it to a WAVE file when the
 * environment names one. The constructor does all the work: it checks device and format, copies
 * the samples into a member and starts a sink that pulls from a buffer over them. Samples, buffer
 * and sink therefore have to live together until playback is stopped.
 */
#include "host/media/sound/sound_player.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QMediaDevices>
#include <QSaveFile>

#include <cstdlib>

#include "host/runtime/core/host_errors.h"
#include "host/runtime/files/file_errors.h"
#include "macintosh_table.h"

namespace verdant::sound {

namespace {

QAudioFormat FormatOf(const PcmSound& sound) {
  QAudioFormat format;
  format.setSampleRate(static_cast<int>(sound.rate));
  format.setChannelCount(sound.channels);
  // Whatever is neither 8 nor 16 counts as 32 bits; the readers that fill PcmSound let no other
  // width through.
  format.setSampleFormat(sound.bits == 8    ? QAudioFormat::UInt8
                         : sound.bits == 16 ? QAudioFormat::Int16
                                            : QAudioFormat::Int32);
  return format;
}

void WriteStandIn(const std::string& path, const PcmSound& sound) {
  QSaveFile out(QString::fromStdString(path));
  const std::string bytes = WaveHeader(sound.rate, sound.channels, sound.bits,
                                       static_cast<std::uint32_t>(sound.samples.size())) +
                            sound.samples;
  if (!out.open(QIODevice::WriteOnly) ||
      out.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
          static_cast<qint64>(bytes.size()) ||
      !out.commit())
    RaiseFileError(kFileErrIO, path, out.errorString().toStdString());
}

}  // namespace

SoundPlayer::SoundPlayer(PcmSound sound) {
  const char* standIn = std::getenv("VERDANT_SOUND_OUTPUT");
  // An empty variable counts as unset.
  if (standIn != nullptr && *standIn != '\0') {
    WriteStandIn(standIn, sound);
    // No sink exists in this case, so IsPlaying answers false from the start.
    return;
  }
  const QAudioDevice device = QMediaDevices::defaultAudioOutput();
  if (device.isNull())
    RaiseError(kErrNoSoundDevice, "there is no sound output device (speakers or headphones)");
  const QAudioFormat format = FormatOf(sound);
  if (!device.isFormatSupported(format))
    RaiseError(kErrNoSoundDevice, "the sound output cannot play " + std::to_string(sound.rate) +
                                      " Hz " + std::to_string(sound.bits) + "-bit sound");
  samples_ = QByteArray(sound.samples.data(), static_cast<qsizetype>(sound.samples.size()));
  // The data must be set before the buffer is opened, since QBuffer does not accept it afterwards.
  buffer_.setData(samples_);
  buffer_.open(QIODevice::ReadOnly);
  sink_ = std::make_unique<QAudioSink>(device, format);
  // The sink reads from the buffer after this call returns, which is why both are members.
  sink_->start(&buffer_);
  if (sink_->error() != QAudio::NoError)
    RaiseError(kErrNoSoundDevice, "the sound output could not be started");
}

SoundPlayer::~SoundPlayer() {
  if (sink_ != nullptr) sink_->stop();
}

bool SoundPlayer::IsPlaying() const {
  // The sink leaves the active state once the buffer runs out, so this turns false at the end of
  // the sound without a call to stop.
  return sink_ != nullptr && sink_->state() == QAudio::ActiveState &&
         sink_->error() == QAudio::NoError;
}

}  // namespace verdant::sound
