// The host's "Macintosh" table.
#include "macintosh_table.h"
// ==== includes: clipboard pictures ====
#include "host/viewer/desktop/clipboard_pictures.h"
// ==== end includes: clipboard pictures ====
// ==== includes: sound recording and playback ====
#include "host/media/sound/sound_ops.h"
// ==== end includes: sound recording and playback ====
#include "host/runtime/tables/served_table.h"

namespace verdant {

namespace {

// The operations, in the order the struct declares them.
const MacintoshTable kOperations = {
    .header = TableHeaderFor<MacintoshTable>(),
    // ==== clipboard pictures ====
    .ClipboardPictureSize = &desktop::ClipboardPictureSize,
    .CopyClipboardPicture = &desktop::CopyClipboardPicture,
    // ==== end clipboard pictures ====
    // ==== sound recording and playback ====
    .StartSoundRecording = &sound::StartSoundRecording,
    .SoundRecordingFailure = &sound::SoundRecordingFailure,
    .StopSoundRecording = &sound::StopSoundRecording,
    .PlaySoundFile = &sound::PlaySoundFile,
    .PlaySoundStream = &sound::PlaySoundStream,
    .IsSoundPlaying = &sound::IsSoundPlaying,
    .StopSound = &sound::StopSound,
    .ChooseSoundFile = &sound::ChooseSoundFile,
    // ==== end sound recording and playback ====
};

}  // namespace

ServedTable<MacintoshTable>& MacintoshServed() {
  static ServedTable<MacintoshTable> served{"Macintosh", kMacintoshVersion, kOperations};
  return served;
}

}  // namespace verdant
