/*
 * Runs a modal dialog as a small state machine: idle, recording or playing. Button presses arrive
 * by item code, start or stop the host's sound work and set which items are enabled. While sound
 * runs, an idle procedure polls the host for a failed recording or a finished playback, and it
 * takes itself off once neither runs. The chosen or recorded file and the flag telling whose it is
 * change together, since that flag alone decides whether the file may be deleted.
 */
#include "handlers/sound/sound_record_dialog.h"

#include <cstring>
#include <string>
#include <utility>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/host/resource_context.h"
#include "core/text/host_text.h"
#include "core/warnings/warning_channel.h"
#include "macintosh_table.h"
#include "ui/menus/viewer_documents.h"
#include "ui/toolkit/base_zdm_item.h"
#include "verd_toolkit_suites.h"

namespace vidadi {

namespace {

constexpr std::int32_t kPollTicks = 5;

/// The four-character code of an item, first character highest.
constexpr std::int32_t Code(const char* code) {
  std::uint32_t packed = 0;
  for (int i = 0; i < 4; ++i) packed = (packed << 8) | static_cast<unsigned char>(code[i]);
  return static_cast<std::int32_t>(packed);
}

/// A button that tells the dialog when the user presses it.
class CSoundButtonItem : public BaseZDMItem {
 public:
  CSoundButtonItem(ZDMItem item, CSoundDialog* dialog) : BaseZDMItem(item, dialog) {}
  void Notify(IZDMNotifier notifier) override {
    // The cast holds because these items are created only with a CSoundDialog as owner.
    if (notifier.IsNotifierType(kZDMUserChangedNotifier))
      static_cast<CSoundDialog*>(owner())->OnButton(notifier.GetItem().GetCode());
    BaseZDMItem::Notify(notifier);
  }
};

std::u16string TextOf(StringId id) {
  CHostText text(id);
  std::size_t count = 0;
  const char* bytes =
      text.GetBytesWithEncodingArg(&count, HostTextForm::kUnicode, kUnicodeUTF16Native);
  // The count is in bytes: 10 bytes give 5 units, and an odd last byte is dropped. Below 2 bytes
  // nothing is copied, so the source pointer is not read.
  std::u16string out(count / 2, u'\0');
  if (count >= 2) std::memcpy(out.data(), bytes, out.size() * 2);
  return out;
}

}  // namespace

CSoundDialog::CSoundDialog(VXDoc doc) : CVerdZDMDialog(doc) {}

CSoundDialog::~CSoundDialog() {
  // Repeats what closing does, for a dialog destroyed without it. OnClose clears each flag as it
  // goes, so a second call does nothing.
  OnClose();
  if (fresh_) DropFile();
}

std::optional<CHostPath> CSoundDialog::Run(bool& fresh) {
  const StVerdResourceContext resources;
  const std::int32_t ended = CreateZDMDialog(this, true, kLayout, "Record Sound");
  // Copied now because both ways out clear fresh_. On success that also keeps the destructor from
  // deleting the file just handed over.
  fresh = fresh_;
  // OK without a file counts as a cancel.
  if (ended != kZDMOKItem || !file_.HasPath()) {
    DropFile();  // our own recording goes; a chosen file is the user's
    fresh = false;
    return std::nullopt;
  }
  fresh_ = false;  // the caller has it now
  return std::move(file_);
}

void CSoundDialog::SetupItems() {
  for (const char* code : {"recd", "stop", "play", "chos"})
    new CSoundButtonItem(ItemByCode(Code(code)).handle(), this);  // the toolkit deletes it
  // SetIdleState leaves the play button as it is, so it is switched off here while there is no
  // file yet.
  Enable("play", false);
  SetIdleState();
}

void CSoundDialog::OnClose() {
  // The idle procedure holds a raw pointer to this dialog and must be off before the dialog goes.
  if (watching_) {
    gHost.verdView->UnregisterIdleProc(&OnIdle, this);
    watching_ = false;
  }
  if (recording_) {
    // Cleared before the host call, so a failed stop is not tried again.
    recording_ = false;
    // Closing must not fail: a recording the host cannot stop ends with the dialog.
    Guarded(std::int64_t{0}, WarnOnError("stop the sound recording", ""),
            [] { return gHost.macintosh->StopSoundRecording(); });
  }
  if (playing_) {
    playing_ = false;
    // Closing must not fail: a sound the host cannot stop ends on its own.
    Guarded(false, WarnOnError("stop the sound playing", ""), [] {
      gHost.macintosh->StopSound();
      return true;
    });
  }
}

void CSoundDialog::OnButton(std::int32_t code) {
  if (code == Code("recd")) {
    StartRecording();
  } else if (code == Code("stop")) {
    // At most one of the two flags is set, since each start button is disabled while the other
    // kind of sound runs.
    if (recording_) {
      StopRecording();
    } else if (playing_) {
      playing_ = false;
      gHost.macintosh->StopSound();
    }
    SetStoppedState();
  } else if (code == Code("play")) {
    Play();
  } else if (code == Code("chos")) {
    ChooseSoundFile();
  }
}

// OK is offered only when there is a file to hand back.
void CSoundDialog::SetIdleState() {
  SetVisible("Chas", false);
  Enable("recd", true);
  Enable("stop", false);
  Enable("chos", true);
  GetItem(kZDMOKItem).SetEnabled(file_.HasPath());
  GetItem(kZDMCancelItem).SetEnabled(true);
}

// Leaves Stop as the one enabled button, so neither OK nor Cancel can end the dialog in the middle
// of a recording.
void CSoundDialog::SetRecordingState() {
  SetVisible("Chas", true);
  for (const char* code : {"recd", "play", "chos"}) Enable(code, false);
  Enable("stop", true);
  GetItem(kZDMOKItem).SetEnabled(false);
  GetItem(kZDMCancelItem).SetEnabled(false);
}

// Same buttons as while recording, but with the "Chas" item hidden again.
void CSoundDialog::SetPlayingState() {
  SetRecordingState();
  SetVisible("Chas", false);
}

// Records into a local path first; file_ is replaced only after the host has started, so a failed
// start loses nothing.
void CSoundDialog::StartRecording() {
  CHostPath recording;
  recording.Adopt(gHost.support->CreateTempFile(nullptr, ".wav"));
  const bool started = Guarded(
      false,
      [&](std::int32_t code) {
        // Nothing of ours was recorded: the temporary file goes, and the
        // file the dialog had before (perhaps the user's own) stays as it was.
        gHost.support->RemoveFile(recording.fileSys(), recording.path());
        if (code == kErrNoSoundDevice) {
          ShowStatus(IDS_SOUND_NO_INPUT);
        } else {
          ReportErrorCode(parent(), code);
        }
      },
      [&] {
        gHost.macintosh->StartSoundRecording(recording.path());
        return true;
      });
  if (!started) return;
  // Must run while file_ and fresh_ still describe the previous file: it deletes an earlier
  // recording of ours, and it clears fresh_, which is set again below.
  DropFile();
  file_ = std::move(recording);
  fresh_ = true;
  recording_ = true;
  SetItemText("stat", std::u16string());
  SetRecordingState();
  // Recording and playback share one idle registration, and watching_ keeps it from being made
  // twice.
  if (!watching_) {
    gHost.verdView->RegisterIdleProc(&OnIdle, this, kPollTicks);
    watching_ = true;
  }
}

void CSoundDialog::StopRecording() {
  // Cleared first, so the dialog counts as stopped even when the host call fails.
  recording_ = false;
  const bool kept = Guarded(
      false,
      [&](std::int32_t code) {
        DropFile();  // a failed recording is not offered
        if (code == kErrNoSoundDevice) {
          ShowStatus(IDS_SOUND_RECORDING_FAILED);
        } else {
          ReportErrorCode(parent(), code);
          ShowStatus(IDS_SOUND_RECORDING_FAILED);
        }
      },
      [] {
        gHost.macintosh->StopSoundRecording();
        return true;
      });
  // Only a good recording clears the status line; after a failure the message stays.
  if (kept) SetItemText("stat", std::u16string());
}

void CSoundDialog::Play() {
  // Ends a running recording before its file is played. If that fails, StopRecording has dropped
  // the file and there is nothing to play.
  if (recording_) {
    StopRecording();
    if (!file_.HasPath()) {
      SetStoppedState();
      return;
    }
  }
  if (!file_.HasPath()) return;
  const bool started = Guarded(
      false,
      [&](std::int32_t code) {
        if (code == kErrNoSoundDevice) {
          ShowStatus(IDS_SOUND_NO_OUTPUT);
        } else {
          ReportErrorCode(parent(), code);
        }
      },
      [&] {
        gHost.macintosh->PlaySoundFile(file_.path());
        return true;
      });
  if (!started) {
    SetStoppedState();
    return;
  }
  // Set only after a successful start, and before Poll, which would otherwise see nothing playing
  // and take the idle procedure off.
  playing_ = true;
  SetPlayingState();
  if (!watching_) {
    gHost.verdView->RegisterIdleProc(&OnIdle, this, kPollTicks);
    watching_ = true;
  }
  Poll();  // a sound that ended already leaves the playing state at once
}

void CSoundDialog::ChooseSoundFile() {
  CHostPath chosen;
  chosen.Adopt(gHost.macintosh->ChooseSoundFile(parent()));
  // Without a new choice the earlier file and its ownership stay as they were.
  if (!chosen.HasPath()) {
    SetStoppedState();
    return;
  }
  // Deletes a previous recording of ours before its path is overwritten; after that nothing would
  // remember to remove it.
  DropFile();
  file_ = std::move(chosen);
  fresh_ = false;
  SetItemText("stat", std::u16string());
  SetStoppedState();
}

void CSoundDialog::OnIdle(void* data) {
  auto* self = static_cast<CSoundDialog*>(data);
  // Idle work must not raise; the next idle call polls again. A poll that keeps failing is logged
  // once, not at every call.
  const std::int32_t code = CatchHostError([&] { self->Poll(); });
  // The exchange comes last, so a success or a cancel does not use up the single warning.
  if (code != 0 && !IsCancelError(code) && !std::exchange(self->pollFailureSaid_, true))
    Warn({"follow the sound recording", "", ReasonOfHostError(code)});
}

// The order matters: the first two checks may clear a flag, and the last one then removes the idle
// procedure in the same call. A playback that has ended thus goes from playing to stopped and
// unwatched in one pass.
void CSoundDialog::Poll() {
  if (recording_ && gHost.macintosh->SoundRecordingFailure() != 0) {
    StopRecording();  // reports the failure
    SetStoppedState();
  }
  if (playing_ && !gHost.macintosh->IsSoundPlaying()) {
    playing_ = false;
    SetStoppedState();
  }
  if (!recording_ && !playing_ && watching_) {
    gHost.verdView->UnregisterIdleProc(&OnIdle, this);
    watching_ = false;
  }
}

// Always leaves the dialog with no file and fresh_ false, so calling it twice is harmless.
void CSoundDialog::DropFile() {
  if (fresh_ && file_.HasPath()) gHost.support->RemoveFile(file_.fileSys(), file_.path());
  file_ = CHostPath();
  fresh_ = false;
}

void CSoundDialog::ShowStatus(StringId id) { SetItemText("stat", TextOf(id)); }

void CSoundDialog::SetItemText(const char* code, const std::u16string& text) {
  ItemByCode(Code(code)).SetText(text);
}

void CSoundDialog::Enable(const char* code, bool enabled) {
  ItemByCode(Code(code)).SetEnabled(enabled);
}

void CSoundDialog::SetVisible(const char* code, bool visible) {
  ItemByCode(Code(code)).SetVisible(visible);
}

// The dialog is destroyed on return, but the path has been moved out by then, so the result stays
// valid.
std::optional<CHostPath> RunSoundDialog(VXDoc doc, bool& fresh) {
  CSoundDialog dialog(doc);
  return dialog.Run(fresh);
}

}  // namespace vidadi
