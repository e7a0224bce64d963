// The manager's document life cycle: telling review documents when they
// open, binding and synchronizing their comment stores, the merge of a
// returned e-mail review copy at idle time, and the end of a document.
#include <algorithm>

#include "review/collab/collab_mgr.h"
#include "review/collab/program_stores.h"
#include "review/collab/script_store.h"
#include "review/collab/sync_button_animation.h"
#include "review/workflow/doc_identifiers.h"
#include "review/workflow/utf8_texts.h"
#include "review/workflow/workflow_info.h"
#include "review/workflow/workflow_mgr.h"

#include "core/host/host_error.h"
#include "core/host/host_names.h"
#include "core/host/host_tables.h"
#include "core/prefs/pref_mgr.h"
#include "core/script/qs_engine_scope.h"
#include "core/warnings/warning_channel.h"
#include "model/names/pd_annot_name_index.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "model/props/property_names.h"
#include "string_ids.h"
#include "verd_notifications.h"

namespace vidadi {

namespace {

constexpr VerdNotification kFollowed[] = {VerdNotification::kDocDidOpen,
                                          VerdNotification::kDocWillClose};
// After the other listeners to an import's end have seen the comments as they came.
constexpr std::int32_t kImportEndPriority = -100;
constexpr const char* kPanelOnImportPref = "commentPanelOnImport";

const QSHFTTable& QS() { return *gHost.qshft.table; }

/// The object a document's "collabStore" holds (held: the caller releases
/// it), or null.
QSHFTObject CollabStoreObject(QSHFTObject docObject) {
  const QSHFTContext engine = QS().GetEngine(docObject);
  const QSHFTValue key = QS().NewStringValue(engine, "collabStore");
  const QSHFTValue value = QS().NewValue(engine);
  QSHFTObject store = nullptr;
  if (QS().GetPropertyInto(docObject, key, value) && QS().ValueType(value) == kQSHFTObjectType)
    store = QS().ValueAsObject(value);
  QS().ReleaseValue(value);
  QS().ReleaseValue(key);
  return store;
}

DateTimeRec Now() {
  DateTimeRec now{};
  const SXTime time = gHost.sxExtra->NewTime();
  gHost.sxExtra->DateOfTime(time, &now);
  gHost.sxExtra->DestroyTime(time);
  return now;
}

}  // namespace

void CVXCollabMgr::RegisterNotices() {
  noticeHandler_ = gHost.core->WrapCallback(gHost.extension, ToVerdProc(&OnNotice));
  for (const VerdNotification number : kFollowed)
    gHost.verdView->RegisterNotification(number, gHost.extension, noticeHandler_, this);
  gHost.verdView->RegisterNotificationPriority(VerdNotification::kDocImportEnd, gHost.extension,
                                               noticeHandler_, this, kImportEndPriority);
  if (CPDAnnotFactory* factory = AnnotFactory()) factory->AddObserver(this);
}

void CVXCollabMgr::UnregisterNotices() {
  if (CPDAnnotFactory* factory = AnnotFactory()) factory->RemoveObserver(this);
  if (noticeHandler_ != nullptr) {
    for (const VerdNotification number : kFollowed)
      gHost.verdView->UnregisterNotification(number, gHost.extension, noticeHandler_, this);
    gHost.verdView->UnregisterNotification(VerdNotification::kDocImportEnd, gHost.extension,
                                           noticeHandler_, this);
  }
  imported_.clear();
  for (const auto& item : scheduled_) gHost.verdView->UnregisterIdleProc(&RunScheduled, item.get());
  scheduled_.clear();
}

void CVXCollabMgr::OnNotice(const VerdNotice* notice, void* data) {
  auto* mgr = static_cast<CVXCollabMgr*>(data);
  // A notification handler answers nothing; one that fails leaves the document as it is.
  Guarded(0,
          WarnOnError("follow the review document's opening or closing",
                      DocumentSubject(notice->document)),
          [&] {
            if (notice->number == VerdNotification::kDocDidOpen)
              mgr->OnDocDidOpen(notice->document);
            if (notice->number == VerdNotification::kDocWillClose)
              mgr->OnDocWillClose(notice->document);
            if (notice->number == VerdNotification::kDocImportEnd)
              mgr->OnImportEnded(notice->document);
            return 0;
          });
}

// ---- comments imported into an offline copy ----

void CVXCollabMgr::OnImportNamedAnnot(PDDoc doc, PDPage page, const TextString* name) {
  if (doc == nullptr || name == nullptr) return;
  imported_.push_back({doc, page == nullptr ? -1 : gHost.pdModel->PageNumberOfPage(page),
                       CTextStringPtr(TextString::Clone(name))});
}

void CVXCollabMgr::OnImportEnded(PDDoc doc) {
  // The comments that came into the offline copy were written by someone
  // else: they become the user's, keeping their writer in the subject.
  std::vector<ImportedAnnot> arrived;
  std::erase_if(imported_, [&](ImportedAnnot& entry) {
    if (entry.doc != doc) return false;
    arrived.push_back(std::move(entry));
    return true;
  });
  const CHostText user = GetUserName(doc);
  const CPDAnnotNameIndex& names = CPDAnnotNameIndex::CreateInstance();
  for (ImportedAnnot& entry : arrived) {
    const PDAnnot handle = names.FindByName(doc, entry.page, entry.name.get());
    CPDAnnot* annot =
        handle == nullptr ? nullptr : AnnotFactory()->FindOrCreateAnnot(entry.page, handle);
    if (annot == nullptr) continue;
    CHostText author, subject;
    annot->GetTextProperty(property_names::gAuthor.Get(), author);
    if (author.Compare(user) == 0) continue;
    annot->GetTextProperty(property_names::gSubject.Get(), subject);
    CHostText attributed(IDS_COLLAB_SUBREVIEWER_AND_SUBJECT);
    attributed.ReplacePlaceholder("%subreviewer%", author);
    attributed.ReplacePlaceholder("%subject%", subject);
    annot->SetProperty(property_names::gAuthor.Get(), CAgg(user), AnnotChange::kQuiet);
    annot->SetProperty(property_names::gSubject.Get(), CAgg(attributed), AnnotChange::kQuiet);
  }
  const VXDoc viewer = gHost.verdView->DocOfPDDoc(doc);
  if (arrived.empty() || busy_ > 0 || viewer == nullptr || !CVXPrefMgr::HasInstance() ||
      !CVXPrefMgr::Instance().GetValue(kPanelOnImportPref).AsBool())
    return;
  gHost.verdViewUI->PostDeferredCall(
      [](void* data) {
        // A deferred call has no one to tell but the log: the panel stays as it was.
        Guarded(0, WarnOnError("show the comments panel after an import", ""), [&] {
          struct Search {
            VXDoc wanted;
            bool open;
          } search{static_cast<VXDoc>(data), false};
          gHost.verdView->EnumDocs(
              [](VXDoc open, void* client) {
                auto* found = static_cast<Search*>(client);
                found->open = found->open || open == found->wanted;
                return !found->open;
              },
              &search);
          if (search.open)
            gHost.verdViewUI->ShowPanel(search.wanted, host_names::gAnnotManager.Get());
          return 0;
        });
      },
      viewer);
}

void CVXCollabMgr::OnDocDidOpen(PDDoc doc) {
  if (doc == nullptr || IsOpeningMaster()) return;
  // A registry made just now missed this opening: it binds the document
  // first, as one made before did.
  const bool registryMade = CWorkflowMgr::HasInstance();
  CWorkflowMgr& registry = CWorkflowMgr::GetInstance();
  if (!registryMade) registry.OnDocOpened(doc);
  // Each handler is told on its own: one that fails leaves the others.
  for (const DocOpenHandler& handler : std::vector(openHandlers_))
    // One handler that fails leaves the others and the document's opening.
    Guarded(0, WarnOnError("set up the opened document's review", DocumentSubject(doc)), [&] {
      handler(doc);
      return 0;
    });
  // A review whose record starts a comment store is attached; an e-mail
  // review's comments travel by mail and want no store of the default kind.
  const CWorkflowInfo* record = registry.FindWorkflowInfo(doc, false);
  if (record != nullptr && !record->GetString("initJS").value_or("").empty())
    ScheduleAttach(doc, {.initialize = true});
}

// ---- idle calls ----

void CVXCollabMgr::RunScheduled(void* data) {
  auto* item = static_cast<Scheduled*>(data);
  CVXCollabMgr* mgr = item->mgr;
  gHost.verdView->UnregisterIdleProc(&RunScheduled, item);
  const auto found = std::find_if(mgr->scheduled_.begin(), mgr->scheduled_.end(),
                                  [&](const auto& entry) { return entry.get() == item; });
  if (found == mgr->scheduled_.end()) return;
  const std::unique_ptr<Scheduled> taken = std::move(*found);
  mgr->scheduled_.erase(found);
  // A deferred call is a host callback: the store stays unattached, the next open tries again.
  Guarded(0, WarnOnError("attach the review's comment store", DocumentSubject(taken->doc)), [&] {
    if (!taken->merge)
      mgr->AttachCommentStore(taken->doc,
                              {.initialize = taken->first, .excludeOwn = taken->second});
    else
      mgr->RunMerge(taken->doc);
    return 0;
  });
}

void CVXCollabMgr::ScheduleAttach(PDDoc doc, StoreAttach how) {
  auto item =
      std::make_unique<Scheduled>(Scheduled{this, false, doc, how.initialize, how.excludeOwn});
  gHost.verdView->RegisterIdleProc(&RunScheduled, item.get(), 0);
  scheduled_.push_back(std::move(item));
}

void CVXCollabMgr::ScheduleMerge(PDDoc copy, bool closeAfter) {
  if (copy == nullptr) return;
  keepOpenAfterMerge_[copy] = !closeAfter;
  auto item = std::make_unique<Scheduled>(Scheduled{this, true, copy, closeAfter, false});
  gHost.verdView->RegisterIdleProc(&RunScheduled, item.get(), 0);
  scheduled_.push_back(std::move(item));
}

void CVXCollabMgr::RunMerge(PDDoc copy) {
  if (!mergeRunner_) return;
  const bool keepOpen = keepOpenAfterMerge_.contains(copy) && keepOpenAfterMerge_[copy];
  const bool suppressed = IsMergePromptSuppressed(copy);
  keepOpenAfterMerge_.erase(copy);
  mergeSuppressed_.erase(copy);
  if (suppressed) return;
  const std::int32_t merged = mergeRunner_(copy);
  // A copy whose comments did not come in stays open: closing it would
  // lose the one place they are.
  if (merged > 0 && !keepOpen) {
    gHost.verdView->CloseDocument(copy);
  }
}

// ---- stores ----

CVidadItore* CVXCollabMgr::CommentStoreFor(PDDoc doc, const std::string& user,
                                           std::unique_ptr<CVidadItore>& made) {
  if (doc == nullptr) return nullptr;
  if (CVidadItore* bound = GetStoreForDoc(doc)) return bound;
  // A permission the host cannot tell is a refusal: no store is made.
  if (!Guarded(false, [&] {
        return gHost.pdModel->CheckDocPermission(doc, kPDPermAnnots, kPDPermCreate, 0) ==
               kPDPermGranted;
      }))
    return nullptr;
  const QSHFTObject docObject = QS().DocScriptObject(doc);
  if (docObject != nullptr) {
    const QSHFTContext engine = QS().GetEngine(docObject);
    const QSHFTValue key = QS().NewStringValue(engine, "collabStore");
    const QSHFTValue value = QS().NewValue(engine);
    if (QS().GetPropertyInto(docObject, key, value) && QS().ValueType(value) == kQSHFTObjectType) {
      const QSHFTObject store = QS().ValueAsObject(value);
      // A store a script put on the document runs as the document's script.
      made = std::make_unique<CJSVidadItore>(doc, user, store, !IsProgramStoreObject(doc, store));
      QS().ReleaseObject(store);
    }
    QS().ReleaseValue(value);
    QS().ReleaseValue(key);
  }
  if (!made && !storeKinds_.DefaultKind().empty())
    made = CreateStore(storeKinds_.DefaultKind(), doc, user);
  return made.get();
}

void CVXCollabMgr::RunInitScript(PDDoc doc) {
  CWorkflowInfo* record = CWorkflowMgr::GetInstance().FindWorkflowInfo(doc, false);
  if (record == nullptr) return;
  const std::string script = record->GetString("initJS").value_or("");
  const QSHFTObject docObject = script.empty() ? nullptr : QS().DocScriptObject(doc);
  if (docObject == nullptr) return;
  const QSHFTContext engine = QS().GetEngine(docObject);
  const StQSEngine request(engine);
  const QSHFTObject event = QS().NewEvent(engine);
  const auto cabinet = static_cast<SXCabinet>(QS().GetPrivateData(event, "Event"));
  gHost.sxExtra->CabinetPutAtom(cabinet, "asType", gHost.core->InternAtom("Internal"));
  gHost.sxExtra->CabinetPutAtom(cabinet, "asName", gHost.core->InternAtom("Exec"));
  QS().SetEventDocObject(event, docObject);
  const QSHFTObject before = CollabStoreObject(docObject);
  // A failing start-up script leaves the document unbound, as one that has
  // none; its error stays with the engine's reporters.
  QS().RunScript(engine, script.c_str(), "initJS", 1, event, docObject, nullptr);
  // The record's script is the program's (the user's own review records
  // keep it), so the store it made is the program's too; a store the
  // document's own script put there before is not.
  const QSHFTObject after = CollabStoreObject(docObject);
  if (after != nullptr && after != before) NoteProgramStore(doc, after);
  if (before != nullptr) QS().ReleaseObject(before);
  if (after != nullptr) QS().ReleaseObject(after);
}

std::string CVXCollabMgr::UserNameUtf8(PDDoc doc) const { return ReviewUtf8(GetUserName(doc)); }

bool CVXCollabMgr::DocFileURLsEqual(PDDoc a, PDDoc b) {
  const std::optional<std::string> first = DocFileURL(a);
  return first && first == DocFileURL(b);
}

void CVXCollabMgr::AttachCommentStore(PDDoc doc, StoreAttach how) {
  if (doc == nullptr || gHost.verdView->DocOfPDDoc(doc) == nullptr) return;
  if (busy_ > 0) {
    ScheduleAttach(doc, how);
    return;
  }
  if (IsCollabDoc(doc) || HasStoreForDoc(doc)) return;
  // A second window on the same file is no second review document.
  for (const auto& [other, flag] : unsentChanges_) {
    (void)flag;
    if (other != doc && DocFileURLsEqual(other, doc)) return;
  }
  RunInitScript(doc);
  if (HasStoreForDoc(doc)) {
    // The start-up script bound a store of its own (Collab.createVidadItore).
    unsentChanges_.try_emplace(doc, false);
    Tell([&](CVXCollabMgrObserver& observer) { observer.OnStoreAttached(doc); });
    return;
  }
  std::unique_ptr<CVidadItore> made;
  const std::string user = UserNameUtf8(doc);
  if (CommentStoreFor(doc, user, made) == nullptr || !made) return;
  BindStore(doc, std::move(made), how);
}

CVidadItore* CVXCollabMgr::BindStore(PDDoc doc, std::unique_ptr<CVidadItore> store,
                                     StoreAttach how) {
  if (doc == nullptr || !store) return nullptr;
  CVidadItore* bound = store.get();
  stores_[doc] = std::move(store);
  unsentChanges_.try_emplace(doc, false);
  std::int32_t code = 0;
  if (how.initialize) {
    ++busy_;
    ++attachDepth_[doc];
    EnterStoreCall(doc);
    code = CatchHostError([&] { bound->Init(how.excludeOwn); });
    LeaveStoreCall(doc);
    --attachDepth_[doc];
    --busy_;
  }
  Tell([&](CVXCollabMgrObserver& observer) { observer.OnStoreAttached(doc); });
  Reraise(code);
  return bound;
}

void CVXCollabMgr::SynchronizeComments(PDDoc doc, CommentSync way, ForcedUploadWarning /*warn*/) {
  if (doc == nullptr) return;
  ++busy_;
  ++attachDepth_[doc];
  std::unique_ptr<CVidadItore> made;
  std::int32_t code = CatchHostError([&] {
    if (!IsCollabDoc(doc)) AttachCommentStore(doc, StoreAttach{});
    CVidadItore* store = CommentStoreFor(doc, UserNameUtf8(doc), made);
    if (store == nullptr) return;
    const bool unsent = HasUnsentChanges(doc);
    const bool full = way.publish && unsent;
    EnterStoreCall(doc);
    bool synced = false;
    const std::int32_t inner = CatchHostError([&] { synced = store->Sync(full, way.update); });
    LeaveStoreCall(doc);
    Reraise(inner);
    if (synced && full) {
      if (CWorkflowInfo* record = CWorkflowMgr::GetInstance().FindWorkflowInfo(doc, false))
        record->SetDate("respondedDate", Now());
      SetUnsentChanges(doc, false);
    }
  });
  made.reset();
  --attachDepth_[doc];
  --busy_;
  // A sync still under way in the background tells them when it ends.
  if (!IsSyncUnderWay(doc))
    Tell([&](CVXCollabMgrObserver& observer) { observer.OnCommentsSynchronized(doc); });
  Reraise(code);
}

void CVXCollabMgr::BeginBackgroundSync(PDDoc doc) {
  ++backgroundSyncs_[doc];
  AnimateSyncButton(true);
}

void CVXCollabMgr::EndBackgroundSync(PDDoc doc) {
  const auto found = backgroundSyncs_.find(doc);
  if (found == backgroundSyncs_.end() || --found->second > 0) return;
  backgroundSyncs_.erase(found);
  if (backgroundSyncs_.empty()) AnimateSyncButton(false);
  Tell([&](CVXCollabMgrObserver& observer) { observer.OnCommentsSynchronized(doc); });
}

void CVXCollabMgr::OnDocWillClose(PDDoc doc) {
  if (doc == nullptr) return;
  std::erase_if(imported_, [doc](const ImportedAnnot& entry) { return entry.doc == doc; });
  std::int32_t code = 0;
  // A store that asked the user as the document closed has published, or
  // kept the comments unpublished as the user chose.
  const CVidadItore* store = GetStoreForDoc(doc);
  const bool kept = store != nullptr && store->KeepsCommentsOnClose();
  if (IsCollabDoc(doc) && !kept) {
    closing_.insert(doc);
    code = CatchHostError(
        [&] { SynchronizeComments(doc, {.publish = true}, ForcedUploadWarning::kWarn); });
    closing_.erase(doc);
  }
  const bool wasCollab = IsCollabDoc(doc);
  for (auto it = scheduled_.begin(); it != scheduled_.end();) {
    if ((*it)->doc == doc) {
      gHost.verdView->UnregisterIdleProc(&RunScheduled, it->get());
      it = scheduled_.erase(it);
    } else {
      ++it;
    }
  }
  keepOpenAfterMerge_.erase(doc);
  attachDepth_.erase(doc);
  ForgetDocument(doc);
  if (wasCollab) Tell([&](CVXCollabMgrObserver& observer) { observer.OnReviewDocClosed(doc); });
  // The tables are clear before the error travels on: a failed publish
  // must not leave a closed document behind in them.
  Reraise(code);
}

void CVXCollabMgr::OnRecordChange(AnnotChangeKind, CPDAnnot* annot, CAgg*, CAgg*) {
  if (annot == nullptr) return;
  const PDDoc doc = annot->GetDocument();
  // Comments the store itself puts in are no changes of the user's.
  if (IsCollabDoc(doc) && !IsInStoreCall(doc)) SetUnsentChanges(doc, true);
}

}  // namespace vidadi
