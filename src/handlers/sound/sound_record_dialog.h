#pragma once
// CSoundDialog: asks for the sound of a new sound comment. The user records
// from the default sound input into a temporary WAVE file of ours, or
// chooses a WAVE file, may play it back, and confirms with OK.
//
// Only a recording of the dialog's own is ever handed back as "fresh" (for
// the caller to remove): a file the user chose stays theirs whatever fails
// later. A recording that cannot start or write is reported and stopped.

#include <cstdint>
#include <optional>
#include <string>

#include "core/files/host_path.h"
#include "string_ids.h"
#include "ui/toolkit/verd_zdm_dialog.h"

namespace vidadi {

class CSoundDialog : public CVerdZDMDialog {
 public:
  static constexpr std::int32_t kLayout = 10002;

  explicit CSoundDialog(VXDoc doc);
  ~CSoundDialog() override;

  /// Runs the dialog modally. The sound's file after OK, none after Cancel;
  /// `fresh` tells whether the file is the dialog's own recording.
  std::optional<CHostPath> Run(bool& fresh);

  void SetupItems() override;
  bool OnOK() override { return true; }
  void OnClose() override;

  /// A button was pressed (by its four-character code).
  void OnButton(std::int32_t code);

 private:
  void SetIdleState();
  void SetRecordingState();
  void SetPlayingState();
  void SetStoppedState() {
    SetIdleState();
    Enable("play", file_.HasPath());
  }
  void StartRecording();
  void StopRecording();
  void Play();
  void ChooseSoundFile();
  /// Watches the recording and the playback while they run.
  static void OnIdle(void* data);
  void Poll();
  /// Removes our own recording's file; a chosen file is only let go.
  void DropFile();
  void ShowStatus(StringId id);
  void SetItemText(const char* code, const std::u16string& text);
  void Enable(const char* code, bool enabled);
  void SetVisible(const char* code, bool visible);

  CHostPath file_;
  bool fresh_ = false;  // file_ is our own recording
  bool recording_ = false;
  bool playing_ = false;
  bool watching_ = false;
  bool pollFailureSaid_ = false;  // a failing poll is logged once
};

/// Runs the dialog; `fresh` as above.
std::optional<CHostPath> RunSoundDialog(VXDoc doc, bool& fresh);

}  // namespace vidadi
