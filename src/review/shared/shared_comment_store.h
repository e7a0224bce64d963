#pragma once
// CAsyncVidadItore: the comment store of a shared review. Every reviewer
// keeps one comment feed (RSS 2.0, one item per comment) in the review's
// comment folder on a server; the synchronizer fetches every reviewer's
// feed and uploads the user's own. The store binds the folder and the
// user's feed as synchronizer resources, merges all feeds into one table of
// comment records keyed by page and name (a feed brings only its own
// reviewer's comments; what it may not bring is left out and said), counts
// what is new, changed and deleted since the records last went into the
// document, publishes the user's own comments by rewriting the user's feed (with one attachment
// file per custom stamp, attached file or sound), and turns the resources' statuses into two status
// values that its observers show.
//
// Owner: the collaboration manager (CVXCollabMgr::BindSharedStore), one per
// review document, destroyed when the document closes. Main thread only:
// the resource manager calls its observers from its idle procedure.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/agg/agg.h"
#include "core/text/host_text.h"
#include "core/warnings/warning_channel.h"
#include "model/pd_annot_factory_observer.h"
#include "review/collab/review_locations.h"
#include "review/comparison/comment_store.h"
#include "review/shared/comment_carriers.h"
#include "review/shared/shared_record_table.h"
#include "review/workflow/workflow_mgr.h"
#include "string_ids.h"
#include "sync/annots/rss_annot_key.h"
#include "sync/manager/resource_manager.h"
#include "verd_types.h"

namespace vidadi {

class CPDAnnot;
class CPDAnnotFactory;
class CWorkflowInfo;
class CRSSAnnotCollection;

/// The two status values of a shared-review store (downloads and uploads).
enum SharedStoreStatus : std::int32_t {
  kSharedStoreWorking = 1,              // files outstanding, none failed
  kSharedStoreWorkingWithFailures = 2,  // files outstanding, some failed
  kSharedStoreFailed = 3,               // nothing outstanding, some failed
  kSharedStoreDone = 4,                 // nothing outstanding, none failed (initial)
};

class CAsyncVidadItore : public CVidadItore,
                         public CResourceManager::Observer,
                         public CWorkflowMgr::CWorkflowMgrObserver,
                         public CPDAnnotFactoryObserver {
 public:
  /// Told of the store's changes on the main thread; every operation does
  /// nothing by default. Observers are not owned and must leave
  /// (RemoveObserver) before they go.
  class CObserver {
   public:
    virtual ~CObserver() = default;
    /// The merged records changed (a feed came in, changed or went).
    virtual void CommentsChanged(PDDoc /*doc*/) {}
    /// The sync status moved from `before` to `after`.
    virtual void SyncStatusChanged(PDDoc /*doc*/, std::int32_t /*before*/, std::int32_t /*after*/) {
    }
    /// The last publish ended: kSharedStoreFailed or kSharedStoreDone.
    virtual void PublishDone(PDDoc /*doc*/, std::int32_t /*status*/) {}
    /// Items of a feed were left out (see leftOut()): a comment of another
    /// reviewer's, one that cannot be read or made, one for a page the
    /// document lacks.
    virtual void CommentsLeftOut(PDDoc /*doc*/) {}
    /// The store is going: it is not to be called again.
    virtual void StoreGoing(CAsyncVidadItore& /*store*/) {}
  };

  /// An entry of the download and upload tables.
  struct Entry {
    std::int32_t id = -1;
    std::int32_t status = 0;  // HTTP-like; 0 not yet known
    std::int32_t state = 0;   // the synchronizer's state of the resource
  };

  /// A store for the review `record` of `doc` (not owned; may be null). The
  /// user name becomes the review's author label of the identity. Without a
  /// record, an identity e-mail address, a shared review or a synchronizer
  /// the store binds nothing and publishes nothing.
  CAsyncVidadItore(PDDoc doc, CWorkflowInfo* record);
  ~CAsyncVidadItore() override;
  CAsyncVidadItore(const CAsyncVidadItore&) = delete;
  CAsyncVidadItore& operator=(const CAsyncVidadItore&) = delete;

  // ---- the comment store interface ----
  /// Applying only, to a document whose comments are as the last
  /// comparison that applied left them (the annotation factory's change
  /// count, the page count and the user's rights unchanged), compares only
  /// the records changed since and the document's comments that
  /// comparison left undecided. Otherwise, and to publish, every comment.
  bool Sync(bool publish, bool update) override;
  /// How many places of comments the last comparison looked at.
  std::size_t lastCompared() const { return lastCompared_; }
  /// The next comparison compares every comment.
  void ForgetComparedDocument() { compared_.reset(); }
  std::unique_ptr<CAnnotEnum> Enumerate(bool fromSync) override;
  /// Publishes: the user's records become the user's feed, handed to the
  /// synchronizer with their attachment files. False without a record or
  /// synchronizer, or when the feed could not be written (nothing is then
  /// taken as published).
  bool Update(const std::vector<DeletedComment>& deleted, std::vector<CommentRecord>& added,
              std::vector<CommentRecord>& changed) override;
  bool Complete(std::vector<CommentRecord>& records) override;
  bool GetDocInfo(CAgg& /*out*/) override { return false; }
  void CreateVidadi(std::vector<CommentRecord>& records) override;
  bool MayDeleteAnnot(CPDAnnot& annot) override;
  /// A record of the user's own that a feed brought and the document never
  /// held (another copy of the program published it).
  bool ArrivedFromElsewhere(const CommentRecord& record) override;
  /// A comment of the user's own that the user's feed no longer carries.
  bool DeletedElsewhere(const CommentRecord& comment) override;
  /// Asked when the document closes with unpublished changes; true when it
  /// answered (then `out` says whether the close may go on).
  bool QueryClose(bool& out);

  // ---- what the status bar uses ----
  /// Asks the synchronizer for every reviewer's feed again; the status
  /// events that follow bring the counts and the sync status. A share
  /// whose mount went away is mounted again first; `policy` says whether
  /// the user may be asked for its login (only the user's own check asks).
  void CheckForNewComments(MountPolicy policy = MountPolicy::kStored);
  /// Marks every feed read and records how many reviewers there are.
  void MarkAllRead();
  /// The user's changes not yet published (cached until a comment changes).
  std::int32_t CountUnpublishedChanges();
  void ForgetUnpublishedCount() { unpublished_ = -1; }
  /// Whether a comment with these properties ("name", "page", "author",
  /// "modDate") is one no known feed accounts for.
  bool IsUnaccounted(const CommentRecord& comment) const;
  /// The close question: `prompt` is handed to the dialog script. Asked
  /// only for a document shown in an external window or one the status
  /// bar shows online.
  bool AskPublishOnClose(std::int32_t prompt, bool& out);
  /// Whether the status bar shows the document online (it sets the test;
  /// none: no document is).
  static void SetStatusShownTest(bool (*shown)(PDDoc doc));
  /// Saves the document before it closes: false when it was not saved.
  bool SaveBeforeClose(VXDoc viewer) const;
  /// Reconnects to the synchronizer and checks again (after working
  /// offline, or when the synchronizer went away).
  void Reconnect();

  void AddObserver(CObserver* observer);
  void RemoveObserver(CObserver* observer);

  std::size_t addedCount() const { return added_.size(); }
  std::size_t updatedCount() const { return updated_.size(); }
  std::size_t deletedCount() const { return deleted_.size(); }
  bool HasNewComments() const { return !added_.empty() || !updated_.empty() || !deleted_.empty(); }
  std::int32_t publishedNew() const { return publishedNew_; }
  std::int32_t publishedChanged() const { return publishedChanged_; }
  std::int32_t publishedDeleted() const { return publishedDeleted_; }
  std::int32_t syncStatus() const { return syncStatus_; }
  std::int32_t publishStatus() const { return publishStatus_; }
  std::int32_t lastSyncFailure() const { return lastSyncFailure_; }
  std::int32_t lastPublishFailure() const { return lastPublishFailure_; }
  /// How the review's share took the login when the store was bound.
  enum class ShareLogin { kTaken, kRefused, kNotGiven };
  ShareLogin shareLogin() const { return shareLogin_; }
  /// Whether binding found the review's folder out of reach (a share not
  /// mounted, its login refused or not given): Reconnect tries again.
  bool folderUnreached() const { return commentsId_ == -1 && lastSyncFailure_ != 200; }
  /// Whether the review's folder (not a share's) went without the login
  /// its server asked for: the user cancelled the request, or no one could
  /// be asked. Such a failure is the only 401 a status event brings.
  bool LoginNotGiven() const;
  /// The reason of the last failed publish that the store saw itself (a
  /// feed that could not be written), or empty.
  const std::string& lastPublishError() const { return lastPublishError_; }
  /// While non-zero, merged feeds are not marked read and new comments are
  /// applied at once.
  std::int16_t suppression() const { return suppression_; }
  bool initialised() const { return initialised_; }
  void SetInitialised(bool on) { initialised_ = on; }
  /// After the close question: true when the user answered not to publish
  /// (closing without, or keeping the comments as drafts); false after
  /// publishing.
  bool KeepsCommentsOnClose() const override { return closeAnswer_; }
  /// The review's record, or null. Looked up again by its ID after the
  /// registry that held it has ended (a record never outlives it).
  CWorkflowInfo* record() const;
  const std::string& commentSource() const { return commentSource_; }
  const std::map<AnnotKey, CommentRecord>& records() const { return records_.all(); }
  /// What the merges left out that the status bar has not shown yet, each
  /// said once (also in the warning channel); TakeLeftOut empties it.
  const std::vector<Warning>& leftOut() const { return leftOut_; }
  std::vector<Warning> TakeLeftOut() { return std::exchange(leftOut_, {}); }
  /// A comment that came in under a local name, its name clashing with
  /// another feed's: what was said, and the local name.
  struct KeptApart {
    Warning said;
    std::string localName;
  };
  /// Those the status bar has not shown yet; TakeKeptApart empties it.
  std::vector<KeptApart> TakeKeptApart() { return std::exchange(keptApart_, {}); }

  /// Drops what every feed of the comment folder delivered and reads the
  /// cached feeds again.
  void ReloadFeeds();
  /// Derives the status values again after a status event (`id` -1: none).
  void RecomputeStatus(std::int32_t id, std::int32_t status, std::int32_t state);
  /// Whether a download ended well for the check: fetched, not loadable, or
  /// a damaged feed left out.
  bool LeftOutOrDone(std::int32_t id, std::int32_t status) const;

  // ---- resource, workflow and factory events ----
  void ResourceAdded(std::int32_t id) override;
  void ResourceChanged(std::int32_t id, std::int32_t status, std::int32_t state) override;
  void DependencyRemoved(std::int32_t parent, std::int32_t id) override;
  /// The review's document for its folder, the folder's feeds and files.
  PDDoc DocumentOfResource(std::int32_t id) override;
  void OnRecordRemoved(CWorkflowInfo& info) override;
  void OnRecordAdded(CWorkflowInfo& info) override;
  void OnAnnotCreated(CPDAnnot* annot) override;
  void OnAnnotWrapped(CPDAnnot* annot) override;
  void OnRecordChange(AnnotChangeKind kind, CPDAnnot* annot, CAgg* newProps,
                      CAgg* oldProps) override;

 private:
  class CAsyncAnnotEnum;

  void Bind();
  void AuthenticateFromKeychain();
  /// The user asks again: each of these resources whose server's login was
  /// not given is tried once more, so that the login is asked for now.
  void AskForLoginsAgain(const std::vector<std::int32_t>& ids);
  /// Mounts the review's share again when its mount went away (another
  /// program unmounted it, a new desktop session began), so that the bound
  /// folder is there before the synchronizer is sent to it. True when the
  /// folder is reachable (or is no share's); otherwise `status` and
  /// `problem` say why, naming the share's smb URL.
  bool ReachShareFolder(MountPolicy policy, std::int32_t& status, std::string& problem);
  /// A URL of the comment folder as the user knows it: below a share's
  /// mount, the share's smb URL; any other as it is.
  std::string ShownURL(const std::string& url) const;
  /// Whether the resource is a feed or file of the comment folder.
  bool InCommentFolder(std::int32_t id);
  void NoteFeedProblem(const std::string& url, const std::string& problem);
  /// Says on standard error, once per failure, that a feed of the review's
  /// folder was not sent (the user's own) or not fetched (another's), and
  /// that nothing is lost; a success forgets the failure. Batch runs have no
  /// status bar, so this is how they are told.
  void NoteSyncProblem(std::int32_t id, std::int32_t status);
  /// The same for every feed of the folder as the catalogue has them now.
  void NoteSyncProblems();
  void LoadFeed(const std::string& url);
  void MergeFeed(const std::string& url);
  void ForgetFeed(const std::string& url);
  /// What a feed's items gave besides their comments: the comments whose
  /// item could not be read keep their last good copy.
  struct FeedReading {
    std::set<AnnotKey> unread;  // items that could not be read, by the key they name
    bool unnamed = false;       // one that names no key: nothing of the feed goes
    std::string label;          // the reviewer the feed's own information names
    /// Items the same as at the feed's last merge, by guid, with the comment
    /// each gave: not read again.
    std::vector<std::pair<std::string, AnnotKey>> same;
    /// The items read, by their record's place in the collection: guid and item.
    std::map<std::size_t, std::pair<std::string, CAgg>> read;
  };
  /// What a feed's last merge took from one of its items: the item as it
  /// came (its read mark aside) and the comment it gave.
  struct MergedItem {
    CAgg item;
    AnnotKey key;
  };
  using MergedItems = std::map<std::string, MergedItem>;  // by the item's guid
  struct MergedFeed {
    /// The content's serial when it was merged, and whether every item was
    /// read and taken in: then the same content again changes nothing.
    std::uint64_t serial = 0;
    bool whole = false;
    MergedItems items;
  };
  /// Reads a feed's records into the collection; the items that cannot be
  /// read, or whose shape is unknown, are said and named in `reading`.
  /// An item the same as in `last` (the feed's last merge; null: none) whose
  /// comment the feed still holds is not read again but named in `reading`.
  void ReadFeedRecords(std::int32_t id, const std::string& url, CRSSAnnotCollection& into,
                       FeedReading& reading, MergedItems* last = nullptr);
  /// The items of the feed's records that the merge took in, for the next
  /// merge to pass over.
  MergedItems TakenItems(const std::vector<CommentRecord>& incoming, FeedReading& reading,
                         const std::set<AnnotKey>& admitted);
  /// Whether the feed at `url` may put this record in: a comment belongs to
  /// the feed that carries it, so the record must be signed by the feed's
  /// reviewer, be for a page of the document, and name no comment another
  /// feed carries or another author's comment in the document. Otherwise it
  /// is said and left out.
  bool Admit(const std::string& url, const CommentRecord& record, const FeedReading& reading);
  /// Whether the author is the reviewer whose feed is at `url`: the user
  /// for the user's own feed, else the one the feed's file is named for.
  bool SignsFeed(const std::string& url, const std::string& author, const std::string& label) const;
  /// The feed other than `url` that carries the key, or "".
  std::string OtherCarrier(const std::string& url, const AnnotKey& key) const;
  /// A feed read for the first time may carry a comment of a name that
  /// another feed carries as well: this user cannot tell which came first,
  /// so one of them comes in under a local name (which one, by
  /// plain_name_rule.h), and its feed's replies and states follow it. Names
  /// taken so before are applied to every reading of the feed.
  void TakeClashesUnderLocalNames(const std::string& url, std::vector<CommentRecord>& incoming,
                                  FeedReading& reading);
  /// Why the feed's record, signed by its reviewer, claims a name taken
  /// elsewhere (another feed, the table of carriers, another author's
  /// comment in the document); "" when it does not.
  std::string ClashOf(const std::string& url, const CommentRecord& record,
                      const FeedReading& reading) const;
  /// A name for the feed's comment that no other comment has.
  std::string LocalNameFor(const AnnotKey& key, const std::string& url) const;
  /// Whether the feed's comment of that key takes the plain name from the
  /// other feed that carries it, both read for the first time
  /// (plain_name_rule.h): the other feed is then forgotten, given a local
  /// name for it, and read again by ReadGivenWayAgain.
  bool GiveNameTo(const std::string& url, const AnnotKey& key);
  /// The attachments of the feed's comments that come in under local names
  /// go by those names too.
  void MoveAttachmentsToLocalNames(const std::string& url, CRSSAnnotCollection& collection);
  void ReadGivenWayAgain();
  /// The initiator's feed file, or "" while the initiator is only guessed.
  std::string InitiatorFeed() const;
  /// Writes the carriers table into the review's record when it changed.
  void KeepCarriers();
  /// Says once that something of a feed was left out (warning channel, the
  /// bar's list) and tells the observers.
  void NoteLeftOut(const std::string& url, const std::string& item, const std::string& reason);
  /// Says once that a feed's comment came in under a local name (warning
  /// channel, the bar's list) and tells the observers.
  void NoteKeptApart(const std::string& url, const std::string& item, const std::string& reason,
                     const std::string& localName);
  void NoteReviewerDate(CAgg& content);
  /// A reviewer who joined by the review's ID learns who started it from
  /// the review's feeds.
  void LearnInitiator(CAgg& content, const std::string& url);
  /// The initiator the user's own feed names: the user's own address for
  /// the review they started, else the initiator known for certain (never
  /// one taken from another reviewer's feed); empty when none is known.
  std::string InitiatorToPublish();
  void DownloadAttachments(CRSSAnnotCollection& from, const std::set<AnnotKey>& keys,
                           const std::string& feedURL);
  void ReadAttachment(std::int32_t id, const AnnotKey& key);
  bool WriteAttachment(std::int32_t feedId, const CommentRecord& record, CAgg& info);
  /// The enclosure of an unchanged comment's attachment file as it is
  /// already stored; false when there is none to keep.
  bool KeptAttachment(std::int32_t feedId, const AnnotKey& key, CAgg& info);
  static void PollAttachments(void* data);
  bool BuildOwnFeed(CRSSAnnotCollection& collection, CAgg& feed);
  /// Publishing's first half: the user's feed and its attachment files
  /// written and handed to the synchronizer (`feedId` the feed's resource).
  bool HandOverOwnFeed(const std::vector<DeletedComment>& deleted,
                       std::vector<CommentRecord>& added, std::vector<CommentRecord>& changed,
                       std::int32_t& feedId);
  /// Waits a short while for the upload of the user's feed to end: false,
  /// with lastPublishError_ saying why, when it failed meanwhile. One still
  /// under way goes on in the background, and the publish stands.
  bool AwaitOwnFeedUpload(std::int32_t feedId);
  void TellCommentsChanged();
  /// Puts one record into the document (replacing its older version).
  void CreateOne(CPDAnnotFactory& factory, const CommentRecord& record);
  bool ConcernsDocument(CPDAnnot* annot) const;
  /// The document's comments of these places that take part in a
  /// comparison, sorted by place; false when a place cannot be told by its
  /// name alone (then every comment is compared).
  bool LocalCommentsAt(const std::set<AnnotKey>& keys, std::vector<LocalComment>& out);

  /// The document as the last comparison that applied left it.
  struct ComparedDocument {
    std::uint64_t changes = 0;  // the annotation factory's change count
    std::int32_t pages = 0;
    bool admin = false;
    /// Comments of the document that no record matched and that stayed,
    /// and records that could not be made: compared again each time.
    std::set<AnnotKey> undecided;
  };
  ComparedDocument DocumentNow(bool admin) const;
  std::optional<ComparedDocument> compared_;
  std::set<AnnotKey> notMade_;  // records CreateOne could not make since the comparison began
  std::size_t lastCompared_ = 0;

  bool initialised_ = false;
  bool firstChangeSeen_ = false;
  mutable CWorkflowInfo* record_ = nullptr;
  mutable std::uint64_t recordGeneration_ = 0;  // the registry's count when record_ was taken
  std::string recordID_;                        // its ID string, to find it again
  CResourceManager* manager_ = nullptr;
  std::string documentURN_;
  std::string commentSource_;
  std::string ownFeedURL_;
  std::string attachmentsFolder_;
  std::string email_;
  std::int32_t rootId_ = -1;
  std::int32_t documentId_ = -1;
  std::int32_t commentsId_ = -1;
  std::int16_t suppression_ = 0;
  bool busy_ = false;
  bool closeAnswer_ = false;
  bool holdsContent_ = false;
  mutable bool observingWorkflows_ = false;
  std::map<std::string, std::string> feedProblems_;   // URL -> why it cannot be read
  CCommentCarriers carriers_;                         // which feed carries each comment
  std::map<std::string, std::set<AnnotKey>> unread_;  // feed URL -> comments it has unreadable
  std::set<std::string> unreadUnnamed_;               // feeds with an unreadable item unnamed
  std::set<std::string> leftOutSaid_;                 // each left-out line said once
  std::vector<Warning> leftOut_;                      // not yet shown on the bar
  std::vector<KeptApart> keptApart_;                  // not yet shown on the bar
  std::map<std::string, bool> giveWay_;  // feeds to read again -> whether they had new comments
  std::map<std::string, std::int32_t> syncProblems_;  // URL -> the failure said
  std::map<std::string, DateTimeRec> reviewerDates_;
  std::int32_t syncStatus_ = kSharedStoreDone;
  std::int32_t publishStatus_ = kSharedStoreDone;
  std::int32_t lastSyncFailure_ = 200;
  std::int32_t lastPublishFailure_ = 200;
  ShareLogin shareLogin_ = ShareLogin::kTaken;
  std::string lastPublishError_;
  std::int32_t publishedNew_ = 0;
  std::int32_t publishedChanged_ = 0;
  std::int32_t publishedDeleted_ = 0;
  std::int32_t unpublished_ = -1;
  SharedRecordTable records_;
  std::map<std::string, std::set<AnnotKey>> feedMembers_;
  /// Per feed URL, what its last merge took in: a check reads only items
  /// that changed since (another reviewer's feed; the user's own is read whole).
  std::map<std::string, MergedFeed> merged_;
  std::map<std::int32_t, AnnotKey> pendingAttachments_;
  bool polling_ = false;
  std::vector<CObserver*> observers_;
  std::map<std::string, AnnotKey> attachmentsByURL_;
  std::set<AnnotKey> added_, updated_, deleted_;
  std::map<std::int32_t, Entry> known_, pending_, succeeded_, failed_;
  std::map<std::int32_t, Entry> publishPending_, publishSucceeded_, publishFailed_;
  /// The user's comments this copy removed from the user's feed since its
  /// last upload went through: the synchronizer drops them from the
  /// server's copy, and keeps every other comment it finds there.
  std::set<AnnotKey> removedSinceUpload_;
  bool awaitingUpload_ = false;
  /// The user's own records that were not in the document when their feed
  /// was read in: published from another copy of the program.
  std::set<AnnotKey> ownNotInDocument_;
  /// Takes note of the user's own records the document lacks (after the
  /// user's feed is read in whole).
  void NoteOwnRecordsNotInDocument();
};

/// Whether a comment record carries a stream that travels as an
/// attachment file (a custom stamp, an attached file, a sound).
bool HasAttachmentStream(const CommentRecord& record);

/// The author label of a reviewer's feed, from its review information;
/// false when the feed names no reviewer.
bool GetReviewerLabel(CAgg& content, CHostText& out);

/// The author label of the current identity in a shared review: the
/// localized "{cFullName} <{cEmail}>" form.
CHostText BuildCommentAuthorLabel(PDDoc doc);

/// Asks the user, then makes the comments the user's (author label, and an
/// italic "on behalf of" note in front of comments of another author).
/// False when the user declined.
bool TakeOwnershipOfComments(PDDoc doc, const std::vector<CPDAnnot*>& annots, StringId message);

}  // namespace vidadi
