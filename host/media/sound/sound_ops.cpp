/*
 * Offers recording and playback as plain functions over two slots that hold at most one recorder
 * and one player. Starting something new first clears its slot; stopping a recording empties the
 * slot and completes the file, while stopping a sound just destroys its player. Files and PDF
 * streams are both turned into PcmSound before they reach the player.
 */
#include "host/media/sound/sound_ops.h"

#include <QApplication>
#include <QFileDialog>

#include <memory>

#include "host/media/sound/pdf_sound_samples.h"
#include "host/media/sound/sound_player.h"
#include "host/media/sound/sound_recorder.h"
#include "host/runtime/core/host_errors.h"
#include "host/runtime/files/served_path.h"

namespace verdant::sound {

namespace {

// Empty until a recording starts and again after it is stopped.
std::unique_ptr<SoundRecorder>& Recorder() {
  static std::unique_ptr<SoundRecorder> recorder;
  return recorder;
}

std::unique_ptr<SoundPlayer>& Player() {
  static std::unique_ptr<SoundPlayer> player;
  return player;
}

void Play(PcmSound sound) {
  // The old sound ends before the new player opens the output. If that player raises, the slot
  // stays empty.
  Player().reset();
  Player() = std::make_unique<SoundPlayer>(std::move(sound));
}

}  // namespace

void StartSoundRecording(SXPath path) {
  GuardHostOp("Macintosh.StartSoundRecording", [&] {
    // Destroying the old recorder first closes its file, which matters when the new recording goes
    // to the same path.
    Recorder().reset();
    Recorder() = std::make_unique<SoundRecorder>(PathOf(path));
  });
}

std::int32_t SoundRecordingFailure() {
  // Without a recorder the answer is 0, the same as for a recording that runs well.
  return GuardHostOp("Macintosh.SoundRecordingFailure",
                     [] { return Recorder() != nullptr ? Recorder()->failure() : 0; });
}

std::int64_t StopSoundRecording() {
  return GuardHostOp("Macintosh.StopSoundRecording", []() -> std::int64_t {
    if (Recorder() == nullptr)
      RaiseError(kErrBadParameter, "Macintosh.StopSoundRecording: no recording runs");
    // Taken out of the slot first, so the recorder is gone even when Stop raises its failure.
    const std::unique_ptr<SoundRecorder> ending = std::move(Recorder());
    return ending->Stop();
  });
}

void PlaySoundFile(SXPath path) {
  // The file is read before Play is entered, so an unreadable one leaves the current sound
  // playing.
  GuardHostOp("Macintosh.PlaySoundFile", [&] { Play(ReadWaveFile(PathOf(path))); });
}

void PlaySoundStream(ZilObj sound) {
  GuardHostOp("Macintosh.PlaySoundStream",
              [&] { Play(SoundStreamSamples(sound, "Macintosh.PlaySoundStream")); });
}

bool IsSoundPlaying() {
  return GuardHostOp("Macintosh.IsSoundPlaying",
                     [] { return Player() != nullptr && Player()->IsPlaying(); });
}

void StopSound() {
  // Does nothing when no sound was started.
  GuardHostOp("Macintosh.StopSound", [] { Player().reset(); });
}

// The document is not used; the dialog goes over the active window, and cancelling gives null.
SXPath ChooseSoundFile(VXDoc) {
  return GuardHostOp("Macintosh.ChooseSoundFile", []() -> SXPath {
    QFileDialog dialog(QApplication::activeWindow(), QStringLiteral("Choose a Sound"), QString(),
                       QStringLiteral("WAVE sounds (*.wav *.wave);;All files (*)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return nullptr;
    return NewPath(NormalPath(dialog.selectedFiles().front().toStdString()));
  });
}

}  // namespace verdant::sound
