#pragma once
// CVXCollabMgr: the plug-in's review and collaboration manager. It keeps the
// registered review state models and, per document, who the commenting user
// is and what that user may do with the comments.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "core/review/comment_access.h"
#include "core/review/state_model.h"
#include "core/text/host_text.h"
#include "core/text/text_string.h"
#include "model/pd_annot_factory_observer.h"
#include "review/collab/store_kinds.h"
#include "verd_notifications.h"
#include "verd_types.h"

namespace vidadi {

class CAgg;
class CPDAnnot;

class CVidadItore;
class CAsyncVidadItore;
class CWorkflowInfo;

/// What an offline copy's record keeps of its review document's identity:
/// the name its comments are signed with and the three rights.
inline constexpr const char* kOfflineUserNameKey = "offlineUserName";
inline constexpr const char* kOfflinePrivateAllowedKey = "privateVidadiAllowed";
inline constexpr const char* kOfflineAdminKey = "haveAdminPrivs";
inline constexpr const char* kOfflineAuditTrailKey = "showBasicAuditTrail";

/// How a document's comment store is taken on: with `initialize` the
/// store's comments are put in at once, without the user's own when
/// `excludeOwn`. Callers name the fields: `{.initialize = true}`.
struct StoreAttach {
  bool initialize = false;
  bool excludeOwn = false;
};

/// Which way a synchronize goes: `publish` sends the unsent changes,
/// `update` takes the others' comments in. `{.publish = true}` only sends.
struct CommentSync {
  bool publish = false;
  bool update = false;
};

/// Whether a publish the user did not ask for (the one at closing) may
/// warn before it uploads.
enum class ForcedUploadWarning { kNone, kWarn };

/// What binding a shared-review store shows: with `showStatus` the
/// review's status dialog, with `applyOffered` the comments it offers
/// are applied.
struct SharedStatusShown {
  bool showStatus = false;
  bool applyOffered = false;
};

/// Told of the manager's changes; every operation does nothing by default.
class CVXCollabMgrObserver {
 public:
  virtual ~CVXCollabMgrObserver() = default;
  virtual void OnCommentsSynchronized(PDDoc /*doc*/) {}
  virtual void OnStoreAttached(PDDoc /*doc*/) {}
  virtual void OnReviewDocClosed(PDDoc /*doc*/) {}
  virtual void OnUnsentChangesChanged(PDDoc /*doc*/) {}
  virtual void OnDefaultStoreChanged() {}
  virtual void OnStoreSettingsChanged(const std::string& /*kind*/) {}
  virtual void OnUserNameChanged(PDDoc /*doc*/) {}
  virtual void OnSharedStoreCommentsChanged(PDDoc /*doc*/) {}
};

class CVXCollabMgr : public CPDAnnotFactoryObserver, public CVXCommentAccess {
 public:
  /// Made once at start-up with the built-in state models registered.
  static bool CreateInstance();
  static bool DestroyInstance();
  /// Null before start-up and after shutdown.
  static CVXCollabMgr* Get();

  // ---- state models (the registry itself is CVXCommentAccess's) ----
  /// The document's approval in the model "ApprovalStatus": a string
  /// dictionary {"state": "Approve" when every approver's marker says so,
  /// "Reject" when one says so, else "None"; "approvers": [{"author",
  /// "state"}] in marker order}. Defined with the approval outcome
  /// (vidadi_review_mail).
  CAgg GetApprovalState(PDDoc doc);

  // ---- identity ----
  /// True while the document has unsent review changes noted.
  bool IsCollabDoc(PDDoc doc) const override;
  /// Notes whether a collaboration document has comment changes not yet
  /// sent (observers hear of a change); other documents are left alone.
  void SetUnsentChanges(PDDoc doc, bool pending);
  /// False for a document that is no collaboration document.
  bool HasUnsentChanges(PDDoc doc) const;
  /// The commenting user: a stored name, else the user's login name, else
  /// the localized guest name.
  CHostText GetUserName(PDDoc doc) const override;
  /// Stores the review's own name for the user (an empty text removes it).
  void SetUserName(PDDoc doc, const CHostText& name);
  /// The review's comments feed and tracker panel URLs that the document's
  /// store gave (its document information); "" when it gave none. Kept
  /// until the document closes; an empty text removes one.
  std::string GetCommentsURL(PDDoc doc) const;
  std::string GetTrackerUI(PDDoc doc) const;
  void SetCommentsURL(PDDoc doc, const std::string& url);
  void SetTrackerUI(PDDoc doc, const std::string& url);
  bool ArePrivateVidadiAllowed(PDDoc doc) const override;
  bool HasAdminPrivileges(PDDoc doc) const;
  bool ShowsBasicAuditTrail(PDDoc doc) const override;
  void SetPrivateVidadiAllowed(PDDoc doc, bool on);
  void SetAdminPrivileges(PDDoc doc, bool on);
  void SetBasicAuditTrail(PDDoc doc, bool on);
  void SetAnnotToolsShown(PDDoc doc, bool on);
  bool AreAnnotToolsShown(PDDoc doc) const override;
  /// The generic test without a document, the permissive one where private
  /// comments are allowed, otherwise none.
  PrivacyEditProc GetPrivacyEditProc(PDDoc doc) const override;
  /// The document has a review record in the workflow registry.
  bool IsReviewWorkflowDoc(PDDoc doc) const override;

  // ---- permissions ----
  /// An administrator may change any comment; others only their own
  /// (`props` supplies the author of a comment that has none yet).
  bool CanModifyAnnot(PDDoc doc, CPDAnnot& annot, CAgg* props) const;
  bool CanModifyVidadi(PDDoc doc, const AnnotList& annots) const override;
  /// Every comment was made since the document was opened.
  bool AreVidadiNewOrShared(PDDoc doc, const AnnotList& annots) const override;
  bool CanPerformAnnotOperation(PDDoc doc, AnnotOperation operation,
                                const AnnotList& annots) const override;
  /// A null annotation asks for an empty list.
  bool CanPerformOperationOnAnnot(PDDoc doc, AnnotOperation operation,
                                  CPDAnnot* annot) const override;
  /// In a review the user's review name signs new comments.
  void ApplyAuthorDefault(PDDoc doc, CAgg& props) const override;

  /// Drops everything kept about a closed document.
  void ForgetDocument(PDDoc doc);

  // ---- observers ----
  /// An observer added again moves to the end; removing an absent one is
  /// ignored.
  void AddObserver(CVXCollabMgrObserver* observer);
  void RemoveObserver(CVXCollabMgrObserver* observer);

  // ---- comment stores ----
  CollabStoreKinds& StoreKinds() { return storeKinds_; }
  /// Replaces a kind's settings, tells observers and saves; false for a
  /// kind not registered.
  bool SetStoreSettings(const std::string& kind, const std::string& settings);
  /// Makes a registered kind the default, tells observers and saves.
  bool SetDefaultStoreKind(const std::string& kind);
  /// A store of the kind for the document, made by the kind's creator;
  /// null when the kind is unknown or makes none. The caller's.
  std::unique_ptr<CVidadItore> CreateStore(const std::string& kind, PDDoc doc,
                                           const std::string& user);
  /// The store bound to the document (the manager's), or null.
  CVidadItore* GetStoreForDoc(PDDoc doc) const;
  bool HasStoreForDoc(PDDoc doc) const { return GetStoreForDoc(doc) != nullptr; }
  /// Binds a store to the document (null unbinds and destroys the old one).
  void SetDocStoreEntry(PDDoc doc, std::unique_ptr<CVidadItore> store);
  /// True while the manager runs one of the document's store operations.
  bool IsInStoreCall(PDDoc doc) const;
  void EnterStoreCall(PDDoc doc) { ++storeCalls_[doc]; }
  void LeaveStoreCall(PDDoc doc);
  /// True while a script's Collab.init or Collab.sync of the document runs
  /// its store: the script waits for the outcome, so the store answers it
  /// once the work is done rather than going on in the background.
  bool IsScriptAwaitingStore(PDDoc doc) const { return scriptAwaits_.contains(doc); }
  void EnterScriptAwait(PDDoc doc) { ++scriptAwaits_[doc]; }
  void LeaveScriptAwait(PDDoc doc);

  /// The store the document's comment calls use: the bound one, else one
  /// over the document's "collabStore" script object, else one of the
  /// default kind. A store made for the call is handed out in `made`.
  CVidadItore* CommentStoreFor(PDDoc doc, const std::string& user,
                               std::unique_ptr<CVidadItore>& made);

  // ---- review documents ----
  /// Recognises a review document and binds its comment store: the review
  /// record's start-up script runs, then the document's or the default
  /// store is taken as `how` says. Deferred while the manager is busy with
  /// another document.
  void AttachCommentStore(PDDoc doc, StoreAttach how);
  /// The same at the next idle time; a document that closes first is
  /// never attached.
  void ScheduleAttach(PDDoc doc, StoreAttach how);
  /// Binds a store made elsewhere (a folder store, for one) to the
  /// document, which becomes a collaboration document, taken as `how`
  /// says. The manager owns the store until the document closes.
  /// Answers the bound store; errors of Init pass on, the store stays bound.
  CVidadItore* BindStore(PDDoc doc, std::unique_ptr<CVidadItore> store, StoreAttach how);
  /// Synchronizes the document's comments with its store: a publish only
  /// when `way.publish` and there are unsent changes (which it then
  /// clears), with `way.update` the others' comments come in. Errors pass
  /// on after the counts are restored; a failed synchronize leaves the
  /// unsent changes noted.
  void SynchronizeComments(PDDoc doc, CommentSync way,
                           ForcedUploadWarning warn = ForcedUploadWarning::kNone);
  /// The closing of a document: a collaboration document publishes what is
  /// unsent, then everything kept about it goes, and only then does an
  /// error of the publish travel on.
  void OnDocWillClose(PDDoc doc);
  /// True while the document's closing publishes: a store may then take
  /// the comments and send them after the document is gone.
  bool IsClosing(PDDoc doc) const { return closing_.contains(doc); }

  /// A store's sync that goes on after its call returned (a folder
  /// review's on a server, in the background): the observers hear
  /// "synchronized" when the document's last such sync ends, not when the
  /// call returns, and the Synchronize button turns while any is under
  /// way. Each Begin is ended once, or forgotten as the document closes.
  void BeginBackgroundSync(PDDoc doc);
  void EndBackgroundSync(PDDoc doc);
  bool IsSyncUnderWay(PDDoc doc) const { return backgroundSyncs_.contains(doc); }
  bool IsAnySyncUnderWay() const { return !backgroundSyncs_.empty(); }

  // ---- shared reviews (collab_shared_store.cpp) ----
  /// Binds the shared-review store of the review `record` to the document
  /// (once: a bound store is answered as it is), runs its Init and queues
  /// what `status` asks for. The manager owns the store until the document
  /// closes. Null when no store can be made.
  CAsyncVidadItore* BindSharedStore(PDDoc doc, CWorkflowInfo* record, SharedStatusShown status);
  /// Runs the bound shared store: a store not yet initialised takes the
  /// comments in first (with `way.update`); otherwise it syncs `way`.
  /// Does nothing without a bound shared store.
  void SyncSharedStore(PDDoc doc, CommentSync way);
  /// The shared-review store bound to the document, or null.
  CAsyncVidadItore* HasBoundStore(PDDoc doc) const;
  /// Tells the observers that a shared store's merged comments changed.
  void TellSharedStoreCommentsChanged(PDDoc doc);

  // ---- e-mail review merge ----
  /// Keeps the manager from offering to merge the document's e-mail
  /// review comments.
  void SuppressMergePrompt(PDDoc doc) { mergeSuppressed_.insert(doc); }
  bool IsMergePromptSuppressed(PDDoc doc) const { return mergeSuppressed_.contains(doc); }
  void EndMergeSuppression(PDDoc doc) { mergeSuppressed_.erase(doc); }
  /// Merges a returned copy into its review's document: what the merge
  /// does, and answers how many comments came in (negative: a host error).
  using MergeRunner = std::function<std::int32_t(PDDoc copy)>;
  void SetMergeRunner(MergeRunner runner) { mergeRunner_ = std::move(runner); }
  /// Merges the returned copy at the next idle time; with `closeAfter` the
  /// copy closes once its comments came in.
  void ScheduleMerge(PDDoc copy, bool closeAfter);
  /// Told of every document that opens (the merge offer, the approval
  /// outcome), in the order added.
  using DocOpenHandler = std::function<void(PDDoc doc)>;
  void AddDocOpenHandler(DocOpenHandler handler) { openHandlers_.push_back(std::move(handler)); }
  /// While the review's own document is opened for a merge, documents that
  /// open are not offered a merge of their own.
  void BeginOpeningMaster() { ++masterOpening_; }
  void EndOpeningMaster() {
    if (masterOpening_ > 0) --masterOpening_;
  }
  bool IsOpeningMaster() const { return masterOpening_ > 0; }

  // ---- annotation factory ----
  void OnRecordChange(AnnotChangeKind kind, CPDAnnot* annot, CAgg* newProps,
                      CAgg* oldProps) override;
  /// A comment of that name came into an offline copy; it is made the
  /// user's when the import ends.
  void OnImportNamedAnnot(PDDoc doc, PDPage page, const TextString* name) override;

 private:
  CVXCollabMgr();

 public:
  ~CVXCollabMgr();

 private:
  static bool IdentityAnswer(const std::map<PDDoc, bool>& overrides, PDDoc doc, bool collab,
                             const char* offlineKey);
  static void OnNotice(const VerdNotice* notice, void* data);
  static void RunScheduled(void* data);
  void RegisterNotices();
  void UnregisterNotices();
  void OnDocDidOpen(PDDoc doc);
  void OnImportEnded(PDDoc doc);
  void RunMerge(PDDoc copy);
  void RunInitScript(PDDoc doc);
  std::string UserNameUtf8(PDDoc doc) const;
  static bool DocFileURLsEqual(PDDoc a, PDDoc b);

  /// One call the manager left for the next idle time.
  struct Scheduled {
    CVXCollabMgr* mgr;
    bool merge;  // else an attach
    PDDoc doc;
    bool first;
    bool second;
  };

  template <typename Call>
  void Tell(Call call) {
    // A copy: an observer may come or go while it is told.
    for (CVXCollabMgrObserver* observer : std::vector(observers_)) call(*observer);
  }

  CollabStoreKinds storeKinds_;
  std::vector<CVXCollabMgrObserver*> observers_;
  std::map<PDDoc, std::unique_ptr<CVidadItore>> stores_;
  std::map<PDDoc, std::int32_t> storeCalls_;
  std::map<PDDoc, std::int32_t> scriptAwaits_;
  std::map<PDDoc, std::int32_t> backgroundSyncs_;
  std::set<PDDoc> closing_;
  std::set<PDDoc> mergeSuppressed_;
  std::map<PDDoc, bool> keepOpenAfterMerge_;
  std::map<PDDoc, std::int32_t> attachDepth_;
  std::vector<std::unique_ptr<Scheduled>> scheduled_;
  std::vector<DocOpenHandler> openHandlers_;
  /// The comments an import brought into an offline copy, until it ends.
  struct ImportedAnnot {
    PDDoc doc;
    std::int32_t page;
    CTextStringPtr name;
  };
  std::vector<ImportedAnnot> imported_;
  MergeRunner mergeRunner_;
  VerdCallback noticeHandler_ = nullptr;
  std::int32_t busy_ = 0;
  std::int32_t masterOpening_ = 0;
  std::map<PDDoc, CHostText> userNames_;
  std::map<PDDoc, std::string> commentsURLs_;
  std::map<PDDoc, std::string> trackerUIs_;
  std::map<PDDoc, bool> unsentChanges_;
  std::map<PDDoc, bool> toolsShown_;
  std::map<PDDoc, bool> privateAllowed_;
  std::map<PDDoc, bool> adminPrivileges_;
  std::map<PDDoc, bool> basicAuditTrail_;
};

/// The init and term steps.
bool CreateCollabMgr();
bool DestroyCollabMgr();

}  // namespace vidadi
