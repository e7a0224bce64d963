#pragma once
// "Macintosh": desktop services: clipboard, sound and the like. Version 0x20002.
//
// Operations run on the main thread. Ones that fail raise a host error.

#include <cstddef>
#include <cstdint>

#include "verd_table.h"
#include "verd_types.h"

/// Raised when there is no sound input or output device, or it cannot
/// record or play what is asked; the detail says which.
inline constexpr std::int32_t kErrNoSoundDevice = 0x40060001;

struct MacintoshTable {
  VerdTableHeader header;

  // Operations are added as features call on them.

  /// The size in pixels of the picture on the system clipboard; false, with
  /// the sizes untouched, when it holds none (or there is no desktop).
  bool (*ClipboardPictureSize)(std::int32_t* width, std::int32_t* height);
  /// Copies that picture into `pixels`: `height` rows `rowBytes` apart, each
  /// `width` pixels of four bytes alpha, red, green, blue. False when the
  /// clipboard no longer holds a picture of that size; kErrBadParameter for
  /// a null buffer or rows too short.
  bool (*CopyClipboardPicture)(void* pixels, std::size_t rowBytes, std::int32_t width,
                               std::int32_t height);

  // One recording and one sound playing at a time, on the system's default
  // devices. Sounds are WAVE files of linear PCM or PDF sound streams.
  /// Starts recording into a WAVE file at `path` (emptied first), stopping
  /// and dropping a recording that runs. Raises kErrNoSoundDevice, or the
  /// file error when the file cannot be written; nothing runs then.
  void (*StartSoundRecording)(SXPath path);
  /// 0 while the recording runs well (or none runs), else the code of the
  /// failure (device or write) that stopped it; StopSoundRecording raises it.
  std::int32_t (*SoundRecordingFailure)();
  /// Ends the recording and completes its file; answers the bytes of
  /// samples. Raises the failure that stopped it (the file is left to the
  /// caller); kErrBadParameter when none runs.
  std::int64_t (*StopSoundRecording)();
  /// Plays a WAVE file, replacing what plays. Raises kErrNoSoundDevice;
  /// kErrBadParameter, naming the file, for a file that is no WAVE.
  void (*PlaySoundFile)(SXPath path);
  /// Plays a sound stream (its "R", "C", "B" and "E"), replacing what plays.
  /// Raises kErrNoSoundDevice; kErrBadParameter for a stream it cannot play.
  void (*PlaySoundStream)(ZilObj sound);
  /// True while a sound plays.
  bool (*IsSoundPlaying)();
  /// Stops the sound that plays; nothing when none does.
  void (*StopSound)();
  /// Asks the user for a WAVE file over the document's window (null: the
  /// front one); answers its path (the caller releases it) or null when
  /// the user cancels.
  SXPath (*ChooseSoundFile)(VXDoc doc);
};

inline constexpr std::uint32_t kMacintoshVersion = 0x20002;
