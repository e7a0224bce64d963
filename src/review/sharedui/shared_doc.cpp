#include "review/sharedui/shared_doc.h"

#include <cstdio>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/icons/state_icons.h"
#include "core/script/qs_val.h"
#include "core/script/script_calls.h"
#include "core/text/host_text.h"
#include "core/text/string_resources.h"
#include "core/text/utf16_text.h"
#include "core/warnings/warning_channel.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "review/collab/collab_mgr.h"
#include "review/shared/shared_folder_location.h"
#include "review/sharedui/shared_review_status.h"
#include "review/sharedui/status_messages.h"
#include "review/workflow/workflow_info.h"

namespace vidadi {

namespace {

constexpr const char* kErrorIcon = "A_SharedRevStatError_Lg_N.png";
constexpr const char* kOKIcon = "A_SharedRevStatOK_Lg_N.png";
constexpr const char* kPublishIcon = "A_PublishComments_Lg_N.png";
constexpr const char* kCheckIcon = "A_CheckForNewComments_Lg_N.png";
constexpr std::int32_t kTicksPerMinute = 3600;
constexpr std::int32_t kDefaultCheckMinutes = 15;
/// A request of the server for a login that was not given.
constexpr std::int32_t kStatusNoLogin = 401;
// The factory's listing of every comment, by page and then name.
constexpr std::int32_t kListAllComments = 6;
constexpr std::int32_t kSortByPageThenName = 6;

std::u16string Localized(StringId id) {
  CHostText text;
  LoadStringResourceByIndex(id, text.get());
  const char16_t* units = gHost.sxExtra->TextUnicode(text.get());
  return units == nullptr ? std::u16string() : std::u16string(units);
}

VerdIcon FrameIcon(std::int32_t frame) {
  char name[64];
  std::snprintf(name, sizeof name, "A_SharedReviewConnect%02d_Lg_N.png", frame + 1);
  return GetCachedIcon(name);
}

/// How the review's server is named to the user: the host of its URL, or
/// for a folder on this machine the folder itself.
std::string ServerOf(const std::string& url) {
  const std::size_t start = url.find("//");
  if (start == std::string::npos) return url;
  const std::size_t end = url.find('/', start + 2);
  std::string host =
      url.substr(start + 2, end == std::string::npos ? std::string::npos : end - start - 2);
  if (!host.empty() && host != "localhost") return host;
  return end == std::string::npos ? url : url.substr(end);
}

}  // namespace

CSharedDoc::CSharedDoc(PDDoc doc, CAsyncVidadItore* store) : doc_(doc), store_(store) {
  if (store_ != nullptr) store_->AddObserver(this);
  bezel_.set_handler(this);
  if (store_ != nullptr && store_->record() != nullptr &&
      store_->record()->GetBool("workDisconnected", false))
    state_ = kOffline;
  const std::int32_t minutes =
      gHost.verdView->GetPrefInt("Tracker", "SharedReviewCommentCheck", kDefaultCheckMinutes);
  gHost.verdView->RegisterIdleProc(&PeriodicProc, this, minutes * kTicksPerMinute);
  // The review's toolbars, once the document shows in a window.
  if (const VXDoc viewer = ViewerDoc())
    WarnOfHostError("show the review's toolbars", DocumentSubject(doc_), [&] {
      CWorkflowInfo::ShowToolbars(viewer, store_ == nullptr ? nullptr : store_->record());
    });
  // What the store left out as it read the feeds first waits for the bar's
  // first message.
  if (store_ != nullptr) ComposeLeftOut();
  // A folder out of reach from the start is said at once, not at the first check.
  if (store_ != nullptr && store_->folderUnreached() && state_ != kOffline) RequestSync(kAutomatic);
}

CSharedDoc::~CSharedDoc() {
  if (store_ != nullptr) store_->RemoveObserver(this);
  gHost.verdView->UnregisterIdleProc(&PeriodicProc, this);
  StopTicking();
}

VXDoc CSharedDoc::ViewerDoc() const { return gHost.verdView->DocOfPDDoc(doc_); }

void CSharedDoc::StopTicking() {
  if (ticking_) gHost.verdView->UnregisterIdleProc(&TickProc, this);
  ticking_ = false;
}

void CSharedDoc::SetState(State state, Repeat repeat, Message message) {
  if (state == state_ && repeat == Repeat::kSkip) return;
  state_ = state;
  if (message == Message::kShown) ShowStateMessage();
  if (CVXSharedReviewStatus* bar = CVXSharedReviewStatus::Get()) bar->RefreshButtons();
}

void CSharedDoc::RequestSync(CheckKind kind) {
  if (check_ != kNoCheck) {
    // A check running by itself becomes the user's: its end is shown.
    if (check_ == kAutomatic && kind == kByUser) check_ = kByUser;
    return;
  }
  CVXCollabMgr* manager = CVXCollabMgr::Get();
  if (store_ == nullptr || manager == nullptr || manager->HasBoundStore(doc_) != store_) return;
  shownSync_ = 0;
  // What the last check left out was said; this check says its own.
  if (leftOutShown_) {
    leftOut_.clear();
    shownLeftOut_ = 0;
    shownKeptApart_ = 0;
  }
  // The user's check tries an unreached folder again (a share asks for its
  // login once more); a check of its own accord never asks.
  if (kind == kByUser && store_->folderUnreached()) store_->Reconnect();
  store_->CheckForNewComments(kind == kByUser ? MountPolicy::kAsk : MountPolicy::kStored);
  check_ = kind;
  if (!ticking_) gHost.verdView->RegisterIdleProc(&TickProc, this, 1);
  ticking_ = true;
}

void CSharedDoc::StartPublish() {
  if (publishing_ || store_ == nullptr) return;
  CVXCollabMgr* manager = CVXCollabMgr::Get();
  if (manager == nullptr) return;
  // A comment still being edited is committed first.
  if (const VXDoc viewer = ViewerDoc()) gHost.verdView->ClearSelection(viewer);
  if (publishes_++ == 0)
    WarnOfHostError("take other authors' comments as yours", DocumentSubject(doc_),
                    [&] { CheckOwnership(); });
  const std::int32_t failed =
      CatchHostError([&] { manager->SyncSharedStore(doc_, {.publish = true}); });
  // A publish the store refused (the feed could not be written, nothing
  // handed over) ends here with its reason: there is nothing to wait for.
  if (failed != 0 || !store_->lastPublishError().empty()) {
    ShowSyncError(true, failed != 0 ? HostErrorText(failed) : store_->lastPublishError());
    return;
  }
  SetState(kPublishStarted);
  shownPublish_ = 0;
  publishing_ = true;
  if (!ticking_) gHost.verdView->RegisterIdleProc(&TickProc, this, 1);
  ticking_ = true;
}

void CSharedDoc::CheckOwnership() {
  // Comments of other authors that no reviewer's feed accounts for (made
  // before the review, or by someone not in it) become the user's if the
  // user agrees, so that they are published.
  CPDAnnotFactory* factory = AnnotFactory();
  if (factory == nullptr || store_ == nullptr) return;
  CPDAnnotFactory::AnnotList annots;
  factory->ListVidadi(doc_, annots, kSortByPageThenName, false, kListAllComments);
  std::vector<CPDAnnot*> others;
  for (CPDAnnot* annot : annots) {
    const CommentRecord comment = SummaryOfComment(*annot);
    if (comment.author != store_->user() && store_->IsUnaccounted(comment)) {
      annot->SetNew(true);
      others.push_back(annot);
    }
  }
  if (!others.empty()) TakeOwnershipOfComments(doc_, others, IDS_SHARED_REVIEW_TAKE_OWNERSHIP);
}

void CSharedDoc::ToggleConnected() { SetState(state_ == kOffline ? kIdle : kOffline); }

void CSharedDoc::SendToInitiator() {
  CWorkflowInfo* record = store_ == nullptr ? nullptr : store_->record();
  if (record == nullptr) return;
  record->SendToInitiator(CHostText(IDS_RETURN_TO_INITIATOR_SUBJECT),
                          CHostText(IDS_RETURN_TO_INITIATOR_MESSAGE));
}

bool CSharedDoc::CanSendToInitiator() const {
  const CWorkflowInfo* record = store_ == nullptr ? nullptr : store_->record();
  if (record == nullptr || record->GetDirection() == 0) return false;
  const std::optional<std::string> from = record->GetString("from");
  return from && !from->empty();
}

void CSharedDoc::OfferNewComments() {
  if (store_ == nullptr || !store_->HasNewComments()) return;
  if (store_->suppression() != 0) {
    if (CVXCollabMgr* manager = CVXCollabMgr::Get())
      manager->SyncSharedStore(doc_, {.update = true});
    return;
  }
  // Feeds merged one after another in one turn each offer their comments:
  // a message already up is said again with the counts it does not show.
  const std::array<std::int32_t, 3> now{static_cast<std::int32_t>(store_->addedCount()),
                                        static_cast<std::int32_t>(store_->updatedCount()),
                                        static_cast<std::int32_t>(store_->deletedCount())};
  SetState(kNewComments,
           state_ == kNewComments && now != shown_ ? Repeat::kShowAgain : Repeat::kSkip);
}

void CSharedDoc::ApplyNewComments() {
  if (CVXCollabMgr* manager = CVXCollabMgr::Get()) manager->SyncSharedStore(doc_, {.update = true});
  SetState(kApplied);
}

bool CSharedDoc::OnBezelClicked() {
  if (state_ != kNewComments) return false;
  ApplyNewComments();
  return true;
}

bool CSharedDoc::Tick() {
  if (store_ == nullptr) return true;
  if (publishing_) {
    const std::int32_t p = store_->publishStatus();
    const std::int32_t before = shownPublish_;
    shownPublish_ = p;
    if (p == kSharedStoreFailed) {
      if (p == before) return false;
      ShowSyncError(true, store_->lastPublishError());
      Redraw();
      return true;
    }
    if (p >= kSharedStoreDone) {
      if (p != kSharedStoreDone || p == before) return false;
      exchanged_ = true;
      ClearError();
      SetState(kPublished);
      Redraw();
      return true;
    }
  } else {
    if (check_ == kNoCheck) return false;
    const std::int32_t s = store_->syncStatus();
    const std::int32_t before = shownSync_;
    shownSync_ = s;
    if (s == kSharedStoreFailed) {
      if (s == before) return false;
      ShowSyncError(false, {});
      Redraw();
      return true;
    }
    if (s > kSharedStoreFailed) {
      if (s != kSharedStoreDone || s == before) return false;
      exchanged_ = true;
      ClearError();
      // Found nothing: told only when the user asked.
      if (store_->HasNewComments() || check_ == kByUser) SetState(kNewComments, Repeat::kShowAgain);
      Redraw();
      return true;
    }
  }
  const std::int32_t value = publishing_ ? shownPublish_ : shownSync_;
  if (value <= 0) return false;
  frame_ = (frame_ + 1) % kFrames;
  Redraw();
  return false;
}

void CSharedDoc::Redraw() {
  if (CVXSharedReviewStatus* bar = CVXSharedReviewStatus::Get()) bar->RedrawStatusButton();
}

VerdIcon CSharedDoc::StatusIcon() const {
  std::int32_t value = 0;
  if (check_ != kNoCheck)
    value = shownSync_;
  else if (publishing_)
    value = shownPublish_;
  if (value == kSharedStoreWorking || value == kSharedStoreWorkingWithFailures)
    return FrameIcon(frame_);
  // A failure said on the bar stays red until an exchange succeeds.
  if (value == kSharedStoreFailed || failed_ || state_ == kOffline)
    return GetCachedIcon(kErrorIcon);
  // Nothing has gone through yet: still connecting, not all well.
  if (!exchanged_) return FrameIcon(0);
  return GetCachedIcon(kOKIcon);
}

void CSharedDoc::SyncStatusChanged(PDDoc, std::int32_t before, std::int32_t after) {
  if (before == after || (after != kSharedStoreFailed && after != kSharedStoreDone)) return;
  if (after == kSharedStoreDone) exchanged_ = true;
  // A check of the synchronizer's own accord that succeeds ends an error said before.
  if (after == kSharedStoreDone && check_ == kNoCheck) ClearError();
  CWorkflowInfo* record = store_ == nullptr ? nullptr : store_->record();
  if (record != nullptr && after == kSharedStoreFailed &&
      !record->GetBool("workDisconnected", false) && finishedChecks_ == 0)
    AskGoOffline();
  ++finishedChecks_;
  // A failure while the bar runs no check of its own (the folder's first
  // listing after joining, a refusal of its login) is said all the same:
  // without it the review would look connected.
  if (after == kSharedStoreFailed && check_ == kNoCheck && !publishing_ && store_ != nullptr)
    ShowSyncError(false, {});
}

void CSharedDoc::PublishDone(PDDoc doc, std::int32_t status) {
  if (doc != doc_ || store_ == nullptr) return;
  if (status == kSharedStoreDone) exchanged_ = true;
  // A publish of the bar's own ends in Tick, with its message.
  if (!publishing_) {
    if (status == kSharedStoreDone)
      ClearError();
    else if (status == kSharedStoreFailed && check_ == kNoCheck && !failed_)
      ShowSyncError(true, store_->lastPublishError());
  }
  if (CVXSharedReviewStatus* bar = CVXSharedReviewStatus::Get()) bar->RefreshButtons();
  Redraw();
}

void CSharedDoc::ClearError() {
  if (!failed_) return;
  failed_ = false;
  if (bezel_.kind() == CStatusBezel::kError) {
    bezel_.Hide();
    bezel_.set_kind(CStatusBezel::kFading);
  }
  if (CVXSharedReviewStatus* bar = CVXSharedReviewStatus::Get()) bar->RefreshButtons();
  Redraw();
}

void CSharedDoc::AskGoOffline() {
  // The review library asks; only its answer 1 (work offline) counts.
  const QSHFTObject docObject = gHost.qshft->DocScriptObject(doc_);
  if (docObject == nullptr) return;
  const QSHFTContext engine = gHost.qshft->GetEngine(docObject);
  std::int32_t answer = -1;
  WarnOfHostError("ask whether to work offline", DocumentSubject(doc_), [&] {
    const QSHFTValue argument = gHost.qshft->NewObjectValue(engine, docObject);
    const QSHFTObject args = gHost.qshft->NewArgumentList(engine, &argument, 1);
    const QSHFTValue result = gHost.qshft->NewValue(engine);
    if (CallScriptMethodForDoc(docObject, doc_, "CBSharedReviewIfOfflineDialog", args, result))
      answer = static_cast<std::int32_t>(gHost.qshft->ValueAsNumber(result));
    gHost.qshft->ReleaseValue(result);
    gHost.qshft->ReleaseObject(args);
    gHost.qshft->ReleaseValue(argument);
  });
  if (answer == 1) SetState(kOffline, Repeat::kSkip, Message::kQuiet);
}

void CSharedDoc::ShowMessage(CStatusBezel::Kind kind, const std::u16string& text, VerdIcon icon) {
  bezel_.set_kind(kind);
  shownText_ = text;
  leftOutShown_ = leftOutShown_ || (!leftOut_.empty() && ViewerDoc() != nullptr);
  bezel_.Show(ViewerDoc(),
              leftOut_.empty() ? text
              : text.empty()   ? leftOut_
                               : text + u" " + leftOut_,
              icon);
}

void CSharedDoc::CommentsLeftOut(PDDoc doc) {
  if (store_ == nullptr || doc != doc_ || !ComposeLeftOut()) return;
  // Said at once, after a message that stays up; a message that follows
  // in the same check says it too.
  const bool staying = bezel_.visible() && bezel_.kind() != CStatusBezel::kFading;
  ShowMessage(staying ? bezel_.kind() : CStatusBezel::kLasting,
              staying ? std::u16string(shownText_) : std::u16string(), GetCachedIcon(kErrorIcon));
}

bool CSharedDoc::ComposeLeftOut() {
  const std::vector<Warning> taken = store_->TakeLeftOut();
  const std::vector<CAsyncVidadItore::KeptApart> kept = store_->TakeKeptApart();
  if (taken.empty() && kept.empty()) return false;
  if (shownLeftOut_ == 0 && !taken.empty()) firstLeftOut_ = taken.front();
  shownLeftOut_ += static_cast<std::int32_t>(taken.size());
  if (shownKeptApart_ == 0 && !kept.empty()) firstKeptApart_ = kept.front();
  shownKeptApart_ += static_cast<std::int32_t>(kept.size());
  std::u16string leftOut;
  if (shownLeftOut_ > 0) {
    leftOut = Localized(shownLeftOut_ == 1 ? IDS_SHARED_REVIEW_STATUS_LEFT_OUT_ONE
                                           : IDS_SHARED_REVIEW_STATUS_LEFT_OUT_MANY);
    ReplacePlaceholder(leftOut, u"{nItems}", Utf16FromUtf8(std::to_string(shownLeftOut_)));
    ReplacePlaceholder(leftOut, u"{cItem}", Utf16FromUtf8(firstLeftOut_.subject));
    ReplacePlaceholder(leftOut, u"{cReason}", Utf16FromUtf8(firstLeftOut_.reason));
  }
  if (shownKeptApart_ > 0) {
    // Nothing of these is missing: they are said in words of their own.
    std::u16string keptApart =
        Localized(shownKeptApart_ == 1 ? IDS_SHARED_REVIEW_STATUS_KEPT_APART_ONE
                                       : IDS_SHARED_REVIEW_STATUS_KEPT_APART_MANY);
    ReplacePlaceholder(keptApart, u"{nItems}", Utf16FromUtf8(std::to_string(shownKeptApart_)));
    ReplacePlaceholder(keptApart, u"{cItem}", Utf16FromUtf8(firstKeptApart_.said.subject));
    ReplacePlaceholder(keptApart, u"{cName}", Utf16FromUtf8(firstKeptApart_.localName));
    ReplacePlaceholder(keptApart, u"{cReason}", Utf16FromUtf8(firstKeptApart_.said.reason));
    leftOut = leftOut.empty() ? keptApart : leftOut + u" " + keptApart;
  }
  leftOut_ = std::move(leftOut);
  leftOutShown_ = false;
  return true;
}

void CSharedDoc::ShowStateMessage() {
  if (store_ == nullptr) return;
  const std::u16string summary = Localized(IDS_SHARED_REVIEW_STATUS_SUMMARY);
  switch (state_) {
    case kNewComments: {
      shown_ = {static_cast<std::int32_t>(store_->addedCount()),
                static_cast<std::int32_t>(store_->updatedCount()),
                static_cast<std::int32_t>(store_->deletedCount())};
      const bool any = shown_[0] + shown_[1] + shown_[2] > 0;
      const std::u16string text =
          FormatChangeSummary(Localized(NewCommentsMessage(shown_[0], shown_[1], shown_[2])),
                              summary, shown_[0], shown_[1], shown_[2]);
      ShowMessage(any ? CStatusBezel::kLasting : CStatusBezel::kFading, text,
                  GetCachedIcon(kCheckIcon));
      if (!any) state_ = kIdle;
      break;
    }
    case kApplied:
      ShowMessage(CStatusBezel::kFading,
                  FormatChangeSummary(Localized(ShownCommentsMessage(shown_[0])), summary,
                                      shown_[0], shown_[1], shown_[2]),
                  GetCachedIcon(kCheckIcon));
      state_ = kIdle;
      break;
    case kPublishStarted:
    case kPublished: {
      const std::int32_t added = store_->publishedNew();
      const StringId id =
          state_ == kPublishStarted ? PublishingMessage(added) : PublishedMessage(added);
      const std::u16string text = FormatChangeSummary(
          Localized(id), summary, added, store_->publishedChanged(), store_->publishedDeleted());
      if (state_ == kPublished && bezel_.visible() && bezel_.kind() == CStatusBezel::kFading) {
        // The publishing message turns into the published one in place.
        bezel_.SetText(text);
        bezel_.SetIcon(GetCachedIcon(kPublishIcon));
        bezel_.RestartFade();
      } else {
        ShowMessage(CStatusBezel::kFading, text, GetCachedIcon(kPublishIcon));
      }
      state_ = kIdle;
      break;
    }
    case kIdle:
    case kOffline:
      break;
  }
}

void CSharedDoc::ShowSyncError(bool publishing, const std::string& reason) {
  publishing_ = false;
  check_ = kNoCheck;
  StopTicking();
  if (state_ == kOffline || store_ == nullptr) return;
  const std::int32_t status = publishing ? store_->lastPublishFailure() : store_->lastSyncFailure();
  CWorkflowInfo* record = store_->record();
  const bool reached = record != nullptr && record->Has("storeStatus");
  StringId message = SyncErrorMessage(status, publishing, reached);
  const std::string joined =
      record != nullptr ? record->GetString("commentSource").value_or("") : std::string();
  // A share's folder is reached through a local mount the user never
  // named: the message names the share's folder as the review was joined.
  const bool share = IsShareFolderURL(joined);
  // A share whose login was refused or not given is reachable: say which.
  if (!publishing && store_->shareLogin() == CAsyncVidadItore::ShareLogin::kRefused)
    message = IDS_SHARED_REVIEWER_STATUS_LOGIN_REFUSED;
  else if (!publishing && store_->shareLogin() == CAsyncVidadItore::ShareLogin::kNotGiven)
    message = IDS_SHARED_REVIEWER_STATUS_LOGIN_NOT_GIVEN;
  else if (!share && status == kStatusNoLogin)
    message = IDS_SHARED_REVIEWER_STATUS_LOGIN_CANCELLED;  // no other 401 reaches the store
  std::u16string text = Localized(message);
  std::string source = store_->commentSource();
  if (source.empty() || share) source = joined;
  const bool login = message == IDS_SHARED_REVIEWER_STATUS_LOGIN_REFUSED ||
                     message == IDS_SHARED_REVIEWER_STATUS_LOGIN_NOT_GIVEN ||
                     message == IDS_SHARED_REVIEWER_STATUS_LOGIN_CANCELLED;
  ReplacePlaceholder(text, u"{cServerName}",
                     Utf16FromUtf8(share && !login ? source : ServerOf(source)));
  ReplacePlaceholder(text, u"{cProductVariant}", Localized(IDS_PRODUCT_VARIANT_VERDANT));
  ReplacePlaceholder(text, u"{nStatus}", Utf16FromUtf8(std::to_string(status)));
  if (!reason.empty()) text += u" (" + Utf16FromUtf8(reason) + u")";
  ShowMessage(CStatusBezel::kError, text, GetCachedIcon(kErrorIcon));
  failed_ = true;
  if (CVXSharedReviewStatus* bar = CVXSharedReviewStatus::Get()) bar->RefreshButtons();
  Redraw();
}

void CSharedDoc::TickProc(void* data) {
  auto* doc = static_cast<CSharedDoc*>(data);
  bool ended = false;
  // A tick that fails is tried again at the next one, a few times a second: a
  // warning per tick would flood the log, and the bar shows the state it has.
  CatchHostError([&] { ended = doc->Tick(); });
  if (!ended) return;
  doc->StopTicking();
  doc->check_ = kNoCheck;
  doc->publishing_ = false;
}

void CSharedDoc::PeriodicProc(void* data) {
  auto* doc = static_cast<CSharedDoc*>(data);
  if (!doc->periodicSeen_) {
    doc->periodicSeen_ = true;
    return;
  }
  if (doc->state_ != kOffline)
    WarnOfHostError("check the review for new comments", DocumentSubject(doc->doc_),
                    [&] { doc->RequestSync(kAutomatic); });
}

}  // namespace vidadi
