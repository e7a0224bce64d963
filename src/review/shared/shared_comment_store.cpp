#include "review/shared/shared_comment_store.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/host/viewer_doc.h"
#include "core/warnings/warning_channel.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "net/credentials/internet_credential.h"
#include "net/runtime/pr_exception.h"
#include "net/uri/uri.h"
#include "review/collab/collab_mgr.h"
#include "review/shared/shared_folder_location.h"
#include "review/shared/shared_store_names.h"
#include "review/workflow/review_author_label.h"
#include "review/workflow/utf8_texts.h"
#include "review/workflow/workflow_info.h"
#include "sync/manager/resource.h"
#include "sync/wire/transfer_status.h"
#include "ui/alerts/alert_scope.h"

namespace vidadi {

namespace {

constexpr std::int32_t kEmailField = 3;
constexpr std::int32_t kStateRequest = 2;
constexpr std::int32_t kFolderFlag = 1;
constexpr std::int32_t kStatusUnknown = 404;
/// What a resource whose server's login was not given reports.
constexpr std::int32_t kStatusNoLogin = 401;
/// The review record's entry that keeps which feed carries each comment.
constexpr const char* kCarriersKey = "commentCarriers";
/// A feed the store could not read counts as this failure.
constexpr std::int32_t kStatusUnreadableFeed = 415;

std::string FailureReason(std::int32_t status) {
  switch (status) {
    case 401:
      // The synchronizer asks for a login it lacks; a 401 comes here only
      // when none was given (cancelled, or a run that cannot ask).
      return "its server asks for a login that was not given (the Log In dialog was cancelled, "
             "or no dialog could be shown and the keychain holds none)";
    case 407:
      return "the login was refused";
    case 403:
      return "the server does not allow it";
    case 404:
    case 410:
      return "it is not there";
    case 507:
      return "there is no room to keep them on this computer";
    default:
      break;
  }
  if (status == kStatusNotReached) return "its server cannot be reached";
  if (status >= 500 && status <= 599)
    return "the server answered with an error, status " + std::to_string(status);
  return "status " + std::to_string(status);
}

std::string IdentityField(std::int32_t field) {
  CHostText text;
  text.EnsureText();
  WarnOfHostError("read the identity", "its field " + std::to_string(field),
                  [&] { gHost.verdView->GetIdentityField(field, text.get()); });
  return ReviewUtf8(text);
}

std::string LabelUtf8(PDDoc doc) { return ReviewUtf8(BuildCommentAuthorLabel(doc)); }

}  // namespace

CHostText BuildCommentAuthorLabel(PDDoc /*doc*/) { return ReviewAuthorLabel(); }

CAsyncVidadItore::CAsyncVidadItore(PDDoc doc, CWorkflowInfo* record)
    : CVidadItore(doc, LabelUtf8(doc)),
      record_(record),
      recordGeneration_(CWorkflowMgr::Generation()),
      recordID_(record == nullptr ? std::string() : record->GetIDString()) {
  if (CPDAnnotFactory* factory = AnnotFactory()) factory->AddObserver(this);
  // The record may be removed or made anew (a save does both) whether or
  // not the store can be bound: it is followed from the start.
  if (record_ != nullptr && CWorkflowMgr::HasInstance()) {
    CWorkflowMgr::GetInstance().AddObserver(this);
    observingWorkflows_ = true;
  }
  email_ = IdentityField(kEmailField);
  if (record_ == nullptr || email_.empty() || record_->GetWorkflowType() != WorkflowType::kShared)
    return;
  manager_ = CResourceManager::Get();
  if (manager_ == nullptr) return;
  Bind();
}

void CAsyncVidadItore::Bind() {
  if (!manager_->EnsureConnected()) {
    // Without a synchronizer nothing can be bound; Reconnect tries again.
    lastSyncFailure_ = 500;
    return;
  }
  rootId_ = manager_->CreateRootResource(kCollabNamespaceURN);
  documentURN_ = CollabStoreURN(record()->GetIDString());
  manager_->RemoveObserver(this);
  manager_->AddObserver(this);
  std::int32_t reached = 200;
  std::string problem;
  const std::string source = record()->GetString("commentSource").value_or("");
  // Joining is the user's doing: a share that wants a login asks for it.
  {
    // A share's login is asked for over the review document's window.
    const StAlertScope scope(ViewerDocOf(doc()));
    commentSource_ = SynchronizerURLOf(source, reached, MountPolicy::kAsk, &problem);
  }
  shareLogin_ = ShareLogin::kTaken;
  if (reached == 401) {
    lastSyncFailure_ = reached;
    shareLogin_ = problem == kNoLoginGiven ? ShareLogin::kNotGiven : ShareLogin::kRefused;
    std::fprintf(stderr,
                 "verdant: the review's folder %s was not joined: %s; your comments stay in the "
                 "document\n",
                 source.c_str(), problem.c_str());
  } else if (reached != 200) {
    reached = kStatusNotReached;
    lastSyncFailure_ = reached;  // a share that cannot be mounted
    std::fprintf(stderr,
                 "verdant: the review's folder %s cannot be reached (%s); your comments stay in "
                 "the document\n",
                 source.c_str(), (problem.empty() ? FailureReason(reached) : problem).c_str());
  }
  const bool existed = manager_->GetId(documentURN_, true) != -1;
  documentId_ = manager_->AddResource(rootId_, documentURN_, 0, 0);
  if (documentId_ != -1 && !commentSource_.empty()) {
    commentsId_ = manager_->AddResource(
        documentId_, commentSource_, kStateRequest,
        !commentSource_.empty() && commentSource_.back() == '/' ? kFolderFlag : 0);
    // A new run knows the folder's feeds from the synchronizer's catalogue
    // before any change arrives.
    if (existed && commentsId_ != -1)
      if (CResource* folder = manager_->FindResource(commentsId_, true))
        folder->SetDependencies(manager_->GetResourceInfo(commentsId_).dependencies);
    manager_->LoadContent(documentId_);
    holdsContent_ = true;
    AuthenticateFromKeychain();
    if (existed && commentsId_ != -1) {
      // Opening the review is the user's doing too: what waits for a login
      // an earlier run did not give is asked for again.
      std::vector<std::int32_t> held = manager_->GetAllDependencyIds(commentsId_);
      held.push_back(commentsId_);
      AskForLoginsAgain(held);
      manager_->SyncResources(commentsId_, true);
    }
  }
  if (CVXCollabMgr* collab = CVXCollabMgr::Get()) collab->SetUserName(doc(), ReviewText(user()));
  ownFeedURL_ = record()->GetString("commentDestination").value_or("");
  const std::string folder = CommentFolderOf(commentSource_);
  if (!folder.empty()) {
    attachmentsFolder_ = folder + "attachments/";
    if (ownFeedURL_.empty()) ownFeedURL_ = folder + OwnFeedName(email_);
  }
  if (!observingWorkflows_ && CWorkflowMgr::HasInstance()) {
    CWorkflowMgr::GetInstance().AddObserver(this);
    observingWorkflows_ = true;
  }
  carriers_.Load(record()->GetString(kCarriersKey).value_or(""));
  if (existed) {
    ReloadFeeds();
    NoteOwnRecordsNotInDocument();
    NoteSyncProblems();
  }
}

void CAsyncVidadItore::KeepCarriers() {
  if (!carriers_.changed() || record() == nullptr) return;
  record()->SetString(kCarriersKey, carriers_.Save(), true);
  carriers_.MarkSaved();
}

void CAsyncVidadItore::AuthenticateFromKeychain() {
  if (commentsId_ == -1 || commentSource_.rfind("http", 0) != 0) return;
  // The folder's login, when the keychain has one, goes to the synchronizer
  // before it asks (it reads the keychain itself; no secret passes here).
  // The folder's files are then read and written with it.
  bool stored = false;
  try {
    InternetCredential credential{URI(commentSource_), ""};
    stored = credential.Exists();
  } catch (const PRException&) {
    return;  // no server a login could be kept for
  }
  if (stored) manager_->SendCommand("AuthenticateResource", {{"id", std::to_string(commentsId_)}});
}

void CAsyncVidadItore::AskForLoginsAgain(const std::vector<std::int32_t>& ids) {
  if (commentsId_ == -1 || commentSource_.rfind("http", 0) != 0) return;
  manager_->ForgetCancelledLogins();
  // The synchronizer holds a resource whose login was not given until it is
  // told to try again; it then asks for the login once more.
  for (const std::int32_t id : ids)
    if (manager_->IsCached(id) && manager_->GetStatus(id) == kStatusNoLogin)
      manager_->SendCommand("AuthenticateResource", {{"id", std::to_string(id)}});
}

bool CAsyncVidadItore::LoginNotGiven() const {
  const std::string source =
      record() != nullptr ? record()->GetString("commentSource").value_or("") : std::string();
  return lastSyncFailure_ == kStatusNoLogin && commentsId_ != -1 && !IsShareFolderURL(source);
}

CAsyncVidadItore::~CAsyncVidadItore() {
  for (CObserver* observer : std::vector(observers_)) observer->StoreGoing(*this);
  observers_.clear();
  if (CPDAnnotFactory* factory = AnnotFactory()) factory->RemoveObserver(this);
  if (observingWorkflows_ && recordGeneration_ == CWorkflowMgr::Generation() &&
      CWorkflowMgr::HasInstance())
    CWorkflowMgr::GetInstance().RemoveObserver(this);
  if (polling_) gHost.verdView->UnregisterIdleProc(&PollAttachments, this);
  if (manager_ != nullptr && CResourceManager::Get() == manager_) {
    manager_->RemoveObserver(this);
    if (holdsContent_) manager_->ReleaseContent(documentId_);
  }
}

void CAsyncVidadItore::Reconnect() {
  if (manager_ == nullptr) manager_ = CResourceManager::Get();
  if (manager_ == nullptr || record() == nullptr || email_.empty()) return;
  if (commentsId_ == -1) {
    Bind();
    return;
  }
  if (manager_->EnsureConnected()) CheckForNewComments();
}

void CAsyncVidadItore::AddObserver(CObserver* observer) {
  RemoveObserver(observer);
  observers_.push_back(observer);
}

void CAsyncVidadItore::RemoveObserver(CObserver* observer) {
  const auto found = std::find(observers_.begin(), observers_.end(), observer);
  if (found != observers_.end()) observers_.erase(found);
}

void CAsyncVidadItore::TellCommentsChanged() {
  for (CObserver* observer : std::vector(observers_)) observer->CommentsChanged(doc());
}

// ---- resource events ----

bool CAsyncVidadItore::InCommentFolder(std::int32_t id) {
  return commentsId_ != -1 && id != commentsId_ && manager_->DependsOn(commentsId_, id, false);
}

PDDoc CAsyncVidadItore::DocumentOfResource(std::int32_t id) {
  if (manager_ == nullptr || commentsId_ == -1) return nullptr;
  return id == commentsId_ || id == documentId_ || InCommentFolder(id) ? doc() : nullptr;
}

void CAsyncVidadItore::ResourceAdded(std::int32_t id) {
  if (busy_ || manager_ == nullptr || !InCommentFolder(id)) return;
  const std::int32_t type = manager_->GetResourceType(id);
  if (type != kResourceRSS && type != kResourceAtom) return;
  LoadFeed(manager_->GetURL(id));
  if (manager_->GetURL(id) == ownFeedURL_) NoteOwnRecordsNotInDocument();
  if (suppression_ == 0) manager_->SetReadState(id, true);
}

void CAsyncVidadItore::ResourceChanged(std::int32_t id, std::int32_t status, std::int32_t state) {
  if (busy_ || manager_ == nullptr) return;
  if (IsSuccessStatus(status) && InCommentFolder(id)) {
    const std::string url = manager_->GetURL(id);
    const std::int32_t type = manager_->GetResourceType(id);
    // Feeds are the folder's direct members; the files they carry are not
    // read as feeds.
    const std::string problem =
        manager_->DependsOn(commentsId_, id, true) ? manager_->GetParseError(id) : std::string();
    if (!problem.empty()) {
      // A download that did not parse never reads as a feed without
      // comments: the reviewer's comments stay as they were.
      NoteFeedProblem(url, problem);
      NoteLeftOut(url, "the feed", "it cannot be read (" + problem + ")");
      status = kStatusUnreadableFeed;
    } else if (type == kResourceRSS || type == kResourceAtom) {
      feedProblems_.erase(url);
      MergeFeed(url);
      if (suppression_ == 0) manager_->SetReadState(id, true);
    } else if (type == kResourceUnreadable || type == kResourceNotLoadable) {
      if (const auto found = attachmentsByURL_.find(url); found != attachmentsByURL_.end())
        ReadAttachment(id, found->second);
    }
  } else if (status == kStatusUnreadableFeed && InCommentFolder(id)) {
    // The synchronizer kept its last good copy of a feed that arrived
    // damaged: that feed is left out and named, the others are merged.
    NoteLeftOut(manager_->GetURL(id), "the feed",
                "it arrived damaged (not a well-formed feed); its comments stay as they were");
  }
  RecomputeStatus(id, status, state);
}

void CAsyncVidadItore::DependencyRemoved(std::int32_t /*parent*/, std::int32_t id) {
  if (busy_ || manager_ == nullptr || !InCommentFolder(id)) return;
  ForgetFeed(manager_->GetURL(id));
}

std::string CAsyncVidadItore::ShownURL(const std::string& url) const {
  // A share's files are reached through its local mount; the user knows
  // them by the share's smb URL.
  const std::string source =
      record() != nullptr ? record()->GetString("commentSource").value_or("") : std::string();
  if (!IsShareFolderURL(source) || commentSource_.empty() || !url.starts_with(commentSource_))
    return url;
  std::string shown = source;
  if (!shown.ends_with('/') && commentSource_.ends_with('/')) shown += '/';
  return shown + url.substr(commentSource_.size());
}

void CAsyncVidadItore::NoteFeedProblem(const std::string& url, const std::string& problem) {
  if (feedProblems_[url] == problem) return;
  feedProblems_[url] = problem;
  std::fprintf(stderr, "verdant: the comments of %s cannot be read, so they stay as before: %s\n",
               ShownURL(url).c_str(), problem.c_str());
}

void CAsyncVidadItore::NoteSyncProblem(std::int32_t id, std::int32_t status) {
  if (manager_ == nullptr) return;
  const std::string url = manager_->GetURL(id);
  if (url.empty()) return;
  if (status == 0 || IsSuccessStatus(status) || status == kStatusUnreadableFeed) {
    syncProblems_.erase(url);
    return;
  }
  if (const auto said = syncProblems_.find(url);
      said != syncProblems_.end() && said->second == status)
    return;
  syncProblems_[url] = status;
  // The synchronizer's own words, when it gave them, say more than the status.
  const std::string told = manager_->GetFailureReason(id);
  std::string why = told.empty() ? FailureReason(status) : told;
  // An upload that found no room found none on the server, not here.
  if (told.empty() && url == ownFeedURL_ && status == 507)
    why = "the server has no room for them, status 507";
  if (url == ownFeedURL_)
    std::fprintf(stderr,
                 "verdant: your comments were not sent to %s (%s); they are kept and are sent "
                 "when it can be reached again\n",
                 ShownURL(url).c_str(), why.c_str());
  else
    std::fprintf(stderr,
                 "verdant: the comments at %s were not fetched (%s); the copy fetched "
                 "before stays\n",
                 ShownURL(url).c_str(), why.c_str());
}

void CAsyncVidadItore::NoteSyncProblems() {
  if (manager_ == nullptr || commentsId_ == -1) return;
  if (manager_->IsCached(commentsId_))
    NoteSyncProblem(commentsId_, manager_->GetStatus(commentsId_));
  for (const std::int32_t id : manager_->GetAllDependencyIds(commentsId_))
    if (manager_->IsCached(id)) NoteSyncProblem(id, manager_->GetStatus(id));
}

// ---- status ----

bool CAsyncVidadItore::LeftOutOrDone(std::int32_t id, std::int32_t status) const {
  // A damaged feed is left out and named (NoteLeftOut), not a failed check.
  return IsSuccessStatus(status) || status == kStatusUnreadableFeed ||
         manager_->GetResourceType(id) == kResourceNotLoadable;
}

void CAsyncVidadItore::RecomputeStatus(std::int32_t id, std::int32_t status, std::int32_t state) {
  if (manager_ == nullptr || commentsId_ == -1) return;
  std::vector<std::int32_t> current = manager_->GetAllDependencyIds(commentsId_);
  std::sort(current.begin(), current.end());
  std::vector<std::int32_t> added, removed;
  for (const std::int32_t known : current)
    if (!known_.contains(known)) added.push_back(known);
  for (const auto& [known, entry] : known_)
    if (!std::binary_search(current.begin(), current.end(), known)) removed.push_back(known);
  if (!added.empty() || !removed.empty()) {
    for (const std::int32_t gone : removed) {
      if (pending_.erase(gone) == 0 && failed_.erase(gone) == 0) succeeded_.erase(gone);
    }
    for (const std::int32_t fresh : added) {
      const std::int32_t s =
          manager_->IsCached(fresh) ? manager_->GetStatus(fresh) : kStatusUnknown;
      const Entry entry{fresh, s, manager_->GetState(fresh)};
      if (LeftOutOrDone(fresh, s))
        succeeded_[fresh] = entry;
      else if (s != 0)
        failed_[fresh] = entry;
      else
        pending_[fresh] = entry;
    }
    known_.clear();
    for (const std::int32_t each : current) known_[each] = Entry{each, 0, 0};
    // Feeds that arrived before the folder named them are merged now.
    if (!busy_)
      for (const std::int32_t fresh : added) {
        const std::int32_t type = manager_->GetResourceType(fresh);
        if ((type == kResourceRSS || type == kResourceAtom) &&
            IsSuccessStatus(manager_->GetStatus(fresh)) && fresh != id)
          MergeFeed(manager_->GetURL(fresh));
      }
  }
  if (id != -1 && known_.contains(id)) {
    NoteSyncProblem(id, status);
    const bool ok = LeftOutOrDone(id, status);
    const Entry entry{id, status, state};
    if (pending_.erase(id) != 0) {
      if (ok) {
        succeeded_[id] = entry;
      } else {
        failed_[id] = entry;
        lastSyncFailure_ = status;
      }
    } else if (failed_.contains(id)) {
      if (ok) {
        failed_.erase(id);
        succeeded_[id] = entry;
      }
    } else if (succeeded_.contains(id)) {
      if (!ok) {
        succeeded_.erase(id);
        failed_[id] = entry;
        lastSyncFailure_ = status;
      }
    } else {
      (ok ? succeeded_ : failed_)[id] = entry;
    }
  }
  std::int32_t next =
      pending_.empty() ? (failed_.empty() ? kSharedStoreDone : kSharedStoreFailed)
                       : (failed_.empty() ? kSharedStoreWorking : kSharedStoreWorkingWithFailures);
  if (id == commentsId_) NoteSyncProblem(id, status);
  // The folder itself failing (its listing refused) fails the check too.
  if (id == commentsId_ && !IsSuccessStatus(status) && status != 0) {
    lastSyncFailure_ = status;
    next = pending_.empty() ? kSharedStoreFailed : kSharedStoreWorkingWithFailures;
  }
  if (next != syncStatus_) {
    const std::int32_t before = syncStatus_;
    syncStatus_ = next;
    for (CObserver* observer : std::vector(observers_))
      observer->SyncStatusChanged(doc(), before, next);
  }
  if (const auto found = publishPending_.find(id);
      found != publishPending_.end() && manager_->ChangeEndedUpload(id)) {
    publishPending_.erase(found);
    // Each upload's last outcome counts: a feed that failed before and went now has gone.
    if (IsSuccessStatus(status)) {
      publishFailed_.erase(id);
      publishSucceeded_[id] = Entry{id, status, state};
      // The server's copy lacks what was removed: nothing to name again.
      if (manager_->GetURL(id) == ownFeedURL_) removedSinceUpload_.clear();
    } else {
      publishSucceeded_.erase(id);
      publishFailed_[id] = Entry{id, status, state};
      lastPublishFailure_ = status;
    }
    publishStatus_ = kSharedStoreWorking;
    if (publishPending_.empty()) {
      publishStatus_ = publishFailed_.empty() ? kSharedStoreDone : kSharedStoreFailed;
      if (!publishFailed_.empty()) {
        // What did not reach the server is published again next time.
        unpublished_ = -1;
        if (CVXCollabMgr* collab = CVXCollabMgr::Get()) collab->SetUnsentChanges(doc(), true);
      }
      for (CObserver* observer : std::vector(observers_))
        observer->PublishDone(doc(), publishStatus_);
    } else if (!publishFailed_.empty()) {
      publishStatus_ = kSharedStoreFailed;
    }
  } else if (const auto failed = publishFailed_.find(id);
             failed != publishFailed_.end() && publishPending_.empty() && IsSuccessStatus(status)) {
    // The synchronizer sent a failed upload again of its own accord, and
    // it went (the catalogue fetches a feed only once nothing of it waits
    // to be sent): the publish has ended well after all.
    publishFailed_.erase(failed);
    publishSucceeded_[id] = Entry{id, status, state};
    if (publishFailed_.empty()) {
      publishStatus_ = kSharedStoreDone;
      lastPublishFailure_ = 200;
      lastPublishError_.clear();
      unpublished_ = -1;
      if (CVXCollabMgr* collab = CVXCollabMgr::Get()) collab->SetUnsentChanges(doc(), false);
      for (CObserver* observer : std::vector(observers_))
        observer->PublishDone(doc(), publishStatus_);
    }
  }
}

bool CAsyncVidadItore::ReachShareFolder(MountPolicy policy, std::int32_t& status,
                                        std::string& problem) {
  status = 200;
  problem.clear();
  const std::string source =
      record() != nullptr ? record()->GetString("commentSource").value_or("") : std::string();
  if (!IsShareFolderURL(source) || commentSource_.empty()) return true;
  // Found among the mounted volumes at once while the share stays mounted.
  std::string now;
  {
    const StAlertScope scope(ViewerDocOf(doc()));
    now = SynchronizerURLOf(source, status, policy, &problem);
  }
  if (status != 200 && status != 401) status = kStatusNotReached;  // the share did not mount
  if (status == 401) {
    shareLogin_ = problem == kNoLoginGiven ? ShareLogin::kNotGiven : ShareLogin::kRefused;
  } else {
    shareLogin_ = ShareLogin::kTaken;
    if (status == 200 && now == commentSource_) return true;
    if (status == 200) {
      // The synchronizer keeps the folder by its local URL: one that moved
      // is bound anew when the review is opened again.
      status = 500;
      problem = "the share was mounted again under another local folder; open the review again";
    }
  }
  if (problem.empty()) problem = FailureReason(status);
  std::fprintf(stderr,
               "verdant: the review's folder %s cannot be reached (%s); your comments stay in the "
               "document\n",
               source.c_str(), problem.c_str());
  return false;
}

void CAsyncVidadItore::CheckForNewComments(MountPolicy policy) {
  if (manager_ == nullptr) return;
  if (commentsId_ == -1) {
    // A folder that could not be bound (its share not mounted, its login
    // refused or not given) is a failed check, not a quiet one.
    if (lastSyncFailure_ != 200) syncStatus_ = kSharedStoreFailed;
    return;
  }
  std::int32_t reached = 200;
  std::string problem;
  if (!ReachShareFolder(policy, reached, problem)) {
    // Nothing is asked of the synchronizer: what was fetched before stays.
    lastSyncFailure_ = reached;
    syncStatus_ = kSharedStoreFailed;
    return;
  }
  std::vector<std::int32_t> folderAndFeeds = manager_->GetAllDependencyIds(commentsId_);
  folderAndFeeds.push_back(commentsId_);
  if (policy == MountPolicy::kAsk) {
    AskForLoginsAgain(folderAndFeeds);
  } else if (manager_->GetStatus(commentsId_) == kStatusNoLogin) {
    // The folder waits for a login no one gave; a check of its own accord
    // does not ask, so nothing would come to end it.
    lastSyncFailure_ = kStatusNoLogin;
    syncStatus_ = kSharedStoreFailed;
    return;
  }
  for (const std::int32_t id : manager_->GetAllDependencyIds(commentsId_)) {
    const Entry entry{id, manager_->GetStatus(id), manager_->GetState(id)};
    known_[id] = entry;
    pending_[id] = entry;
  }
  failed_.clear();
  succeeded_.clear();
  syncStatus_ = kSharedStoreWorking;
  lastSyncFailure_ = 200;
  manager_->SyncResources(commentsId_, true);
}

void CAsyncVidadItore::MarkAllRead() {
  if (manager_ == nullptr || commentsId_ == -1) return;
  manager_->MarkResourcesRead(manager_->GetAllDependencyIds(commentsId_), true);
  if (record() != nullptr)
    record()->SetInt("numReviewers", static_cast<std::int32_t>(reviewerDates_.size()));
}

// ---- workflow and factory events ----

CWorkflowInfo* CAsyncVidadItore::record() const {
  if (recordGeneration_ == CWorkflowMgr::Generation()) return record_;
  // The registry that held the record (and this store as its observer)
  // has ended: a new one, once made, has the record again by its ID.
  record_ = nullptr;
  observingWorkflows_ = false;
  if (recordID_.empty() || !CWorkflowMgr::HasInstance()) return nullptr;
  recordGeneration_ = CWorkflowMgr::Generation();
  CWorkflowMgr& registry = CWorkflowMgr::GetInstance();
  record_ = registry.FindWorkflowInfoByID(recordID_);
  registry.AddObserver(const_cast<CAsyncVidadItore*>(this));
  observingWorkflows_ = true;
  return record_;
}

void CAsyncVidadItore::OnRecordRemoved(CWorkflowInfo& info) {
  if (&info == record()) record_ = nullptr;
}

void CAsyncVidadItore::OnRecordAdded(CWorkflowInfo& info) {
  if (info.doc() != doc()) return;
  record_ = &info;
  recordGeneration_ = CWorkflowMgr::Generation();
  recordID_ = info.GetIDString();
}

bool CAsyncVidadItore::ConcernsDocument(CPDAnnot* annot) const {
  return annot != nullptr && annot->GetDocument() == doc();
}

void CAsyncVidadItore::OnAnnotCreated(CPDAnnot* annot) {
  if (ConcernsDocument(annot)) unpublished_ = -1;
}

void CAsyncVidadItore::OnAnnotWrapped(CPDAnnot* annot) {
  if (ConcernsDocument(annot)) unpublished_ = -1;
}

void CAsyncVidadItore::OnRecordChange(AnnotChangeKind, CPDAnnot* annot, CAgg*, CAgg*) {
  if (!ConcernsDocument(annot)) return;
  if (record() != nullptr && !firstChangeSeen_) {
    firstChangeSeen_ = true;
    const std::string original = record()->GetString("originalInstanceID").value_or("");
    char instance[256];
    // A document without a file identifier keeps an empty original one.
    const std::int32_t n = Guarded(std::int32_t{0}, [&] {
      return gHost.pdModel->GetFileID(doc(), 1, instance,
                                      static_cast<std::int32_t>(sizeof instance));
    });
    // Identifiers are kept as hexadecimal text in the records.
    std::string hex;
    for (std::int32_t i = 0; i < n; ++i) {
      char pair[3];
      std::snprintf(pair, sizeof pair, "%02x", static_cast<unsigned char>(instance[i]));
      hex += pair;
    }
    std::string wanted = original;
    for (char& c : wanted) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!wanted.empty() && n > 0 && wanted == hex)
      gHost.pdModel->SetDocFlags(doc(), kPDDocRequiresFullSave);
  }
  unpublished_ = -1;
}

}  // namespace vidadi
