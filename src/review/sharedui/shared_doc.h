#pragma once
// CSharedDoc: the status bar's side of one shared-review document. It
// watches the document's shared-review store, runs the checks for new
// comments (asked by the user or every few minutes) and the publishes,
// steps the status button's animation while comments travel, and says how
// each ended in the document's bezel.
//
// Owner: CVXSharedReviewStatus (one per review document while it is open).
// Main thread; its idle procedures are unregistered before it goes.

#include <array>
#include <cstdint>
#include <string>

#include "review/shared/shared_comment_store.h"
#include "review/sharedui/status_bezel.h"
#include "verd_types.h"

namespace vidadi {

class CSharedDoc : public CAsyncVidadItore::CObserver, public CStatusBezel::Handler {
 public:
  enum State : std::int32_t {
    kIdle = 0,
    kNewComments = 1,  // a lasting bezel offers them
    kApplied = 3,
    kPublishStarted = 5,
    kPublished = 6,
    kOffline = 7,
  };
  enum CheckKind : std::int32_t { kNoCheck = 0, kByUser = 1, kAutomatic = 2 };
  static constexpr std::int32_t kFrames = 18;

  CSharedDoc(PDDoc doc, CAsyncVidadItore* store);
  ~CSharedDoc() override;
  CSharedDoc(const CSharedDoc&) = delete;
  CSharedDoc& operator=(const CSharedDoc&) = delete;

  PDDoc doc() const { return doc_; }
  CAsyncVidadItore* store() const { return store_; }
  State state() const { return state_; }
  bool messageBarHidden() const { return hidden_; }
  void set_messageBarHidden(bool hidden) { hidden_ = hidden; }
  std::int32_t frame() const { return frame_; }
  CStatusBezel& bezel() { return bezel_; }

  /// Whether setting the state it already has shows and refreshes again.
  enum class Repeat { kSkip, kShowAgain };
  /// Whether the state's message is shown.
  enum class Message { kShown, kQuiet };
  /// Stores the state; shows its message and refreshes the toolbar.
  void SetState(State state, Repeat repeat = Repeat::kSkip, Message message = Message::kShown);
  void RequestSync(CheckKind kind);
  void StartPublish();
  void ToggleConnected();
  void SendToInitiator();
  /// Whether the review's record names whoever started it: a reviewer who
  /// joined with the folder and the ID has no one to send to.
  bool CanSendToInitiator() const;
  void OfferNewComments();
  void ApplyNewComments();
  /// One step of a check or publish under way; true when it ended.
  bool Tick();
  /// The status button's picture now.
  VerdIcon StatusIcon() const;

  // CAsyncVidadItore::CObserver
  void SyncStatusChanged(PDDoc doc, std::int32_t before, std::int32_t after) override;
  /// Says what the store left out, with every message until the next check.
  void CommentsLeftOut(PDDoc doc) override;
  /// A publish ended, also one the synchronizer finished of its own accord
  /// after a failure: its end clears or says the error, and the buttons follow.
  void PublishDone(PDDoc doc, std::int32_t status) override;
  void StoreGoing(CAsyncVidadItore& store) override {
    if (&store == store_) store_ = nullptr;
  }
  // CStatusBezel::Handler
  bool OnBezelClicked() override;
  void OnBezelButton() override { ToggleConnected(); }

 private:
  void ShowStateMessage();
  /// Takes what the store left out into the sentence the bar adds to its
  /// messages; false when there was nothing new.
  bool ComposeLeftOut();
  void ShowSyncError(bool publishing, const std::string& reason);
  /// An exchange succeeded: a failure said before no longer holds.
  void ClearError();
  void ShowMessage(CStatusBezel::Kind kind, const std::u16string& text, VerdIcon icon);
  void AskGoOffline();
  void CheckOwnership();
  void Redraw();
  void StopTicking();
  VXDoc ViewerDoc() const;
  static void TickProc(void* data);
  static void PeriodicProc(void* data);

  PDDoc doc_;
  CAsyncVidadItore* store_;
  State state_ = kIdle;
  std::array<std::int32_t, 3> shown_{};  // added, updated, deleted last offered
  CStatusBezel bezel_;
  std::int32_t shownSync_ = 0;
  std::int32_t shownPublish_ = 0;
  std::int32_t frame_ = 0;
  CheckKind check_ = kNoCheck;
  bool publishing_ = false;
  bool ticking_ = false;
  std::int32_t finishedChecks_ = 0;
  bool hidden_ = false;
  bool failed_ = false;  // the last exchange failed, and the bar said so
  // An exchange with the server went through since the document opened:
  // until then (a login still asked for, a server not yet answering) the
  // status button shows no tick.
  bool exchanged_ = false;
  bool periodicSeen_ = false;
  std::int32_t publishes_ = 0;
  std::u16string leftOut_;  // the sentence naming what was left out, or empty
  std::int32_t shownLeftOut_ = 0;
  std::u16string shownText_;  // the last message, without the sentence above
  bool leftOutShown_ = false;
  Warning firstLeftOut_;
  std::int32_t shownKeptApart_ = 0;  // comments kept under local names, said with the above
  CAsyncVidadItore::KeptApart firstKeptApart_;
};

}  // namespace vidadi
