/*
 * Runs the dialog, turns the resulting file into a sound stream and reports the file's size,
 * removing the file afterwards if the dialog recorded it.
 */
#include "handlers/sound/record_sound_stream.h"

#include <optional>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "handlers/sound/sound_record_dialog.h"
#include "types/sound/sound_stream.h"

namespace vidadi {

namespace {

/// Removes the dialog's own recording however the stream turns out.
class StRemoveRecording {
 public:
  StRemoveRecording(const CHostPath& path, bool fresh) : path_(path), fresh_(fresh) {}
  ~StRemoveRecording() {
    if (fresh_) gHost.support->RemoveFile(path_.fileSys(), path_.path());
  }
  StRemoveRecording(const StRemoveRecording&) = delete;
  StRemoveRecording& operator=(const StRemoveRecording&) = delete;

 private:
  const CHostPath& path_;
  bool fresh_;
};

}  // namespace

RecordedSound RecordSoundStream(VXDoc doc, ZilDoc zilDoc) {
  bool fresh = false;
  const std::optional<CHostPath> file = RunSoundDialog(doc, fresh);
  if (!file) return {gHost.zil->NewNull(), 0};
  // Declared after file, so it is destroyed first and its reference to the path still holds. It
  // also runs when a later call raises.
  const StRemoveRecording cleanup(*file, fresh);
  VerdFileInfo info;
  // Needs the file on disk, so it comes before the cleanup.
  gHost.support->GetFileInfo(file->fileSys(), file->path(), &info);
  return {NewSoundStreamFromFile(zilDoc, *file), info.byteLength};
}

}  // namespace vidadi
