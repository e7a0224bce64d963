// The host's "Macintosh" table.
#include "host/desktop/clipboard_pictures.h"
#include "host/media/sound/sound_ops.h"
#include "host/tables/served_table.h"
#include "macintosh_table.h"

namespace verdant {

namespace {

// The operations, in the order the struct declares them.
const MacintoshTable kOperations = {
    .header = TableHeaderFor<MacintoshTable>(),
    .ClipboardPictureSize = &desktop::ClipboardPictureSize,
    .CopyClipboardPicture = &desktop::CopyClipboardPicture,
    .StartSoundRecording = &sound::StartSoundRecording,
    .SoundRecordingFailure = &sound::SoundRecordingFailure,
    .StopSoundRecording = &sound::StopSoundRecording,
    .PlaySoundFile = &sound::PlaySoundFile,
    .PlaySoundStream = &sound::PlaySoundStream,
    .IsSoundPlaying = &sound::IsSoundPlaying,
    .StopSound = &sound::StopSound,
    .ChooseSoundFile = &sound::ChooseSoundFile,
};

}  // namespace

ServedTable<MacintoshTable>& MacintoshServed() {
  static ServedTable<MacintoshTable> served{"Macintosh", kMacintoshVersion, kOperations};
  return served;
}

}  // namespace verdant
