#include "model/pd_annot_factory.h"
#include "model/props/property_names.h"

#include <algorithm>

#include "core/agg/agg_containers.h"
#include "core/dates/local_time.h"
#include "core/geometry/doc_flags_saver.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/review/comment_access.h"
#include "core/text/c_text.h"
#include "core/warnings/warning_channel.h"
#include "model/impl/pd_annot_impl.h"
#include "model/impl/pd_annot_impl_factory.h"
#include "model/names/pd_annot_name_index.h"
#include "model/pd_annot.h"
#include "model/props/model_keys.h"

namespace vidadi {

namespace keys = model_keys;

namespace {

CPDAnnotFactory* gFactory = nullptr;

constexpr std::uint32_t kNeedsSaveMask = 1;
constexpr const char kSubtypePrefix[] = "SPI_";
constexpr std::size_t kSubtypePrefixLength = sizeof(kSubtypePrefix) - 1;

/// The notifications the registry follows, in the order it registers them.
constexpr VerdNotification kFollowedNotices[] = {
    VerdNotification::kPagesWillDelete,    VerdNotification::kDocWillClose,
    VerdNotification::kDocWillSave,        VerdNotification::kDocDidSave,
    VerdNotification::kAnnotWillBeRemoved, VerdNotification::kAnnotWillBeAdded,
    VerdNotification::kAnnotDidAdd,        VerdNotification::kAnnotWillChange,
    VerdNotification::kAnnotDidChange,     VerdNotification::kPagesNeedAppearances,
    VerdNotification::kDocImportBegin,     VerdNotification::kDocImportEnd,
};

/// Tool classes and the subtypes in each.
struct ToolClass {
  const char* name;
  std::initializer_list<const char*> subtypes;
};
const ToolClass kToolClasses[] = {
    {"Draw", {"Line", "PolyLine", "Square", "Circle", "PolygonCloud", "Polygon", "Ink"}},
    {"Markup", {"Caret", "FreeText", "Highlight", "Squiggly", "StrikeOut", "Underline", "Redact"}},
    {"Highlight", {"Highlight", "Squiggly", "StrikeOut", "Underline", "Redact"}},
    {"Stamp", {"Stamp"}},
    {"Comment", {"Note", "Text"}},
    {"FileAttachment", {"Sound", "FileAttachment"}},
};

CachedAtom kMinorKeys[] = {CachedAtom{"popupOpen"}, CachedAtom{"modDate"}};

ZilObj DictOf(PDAnnot handle) { return gHost.pdModel->AnnotObject(handle); }

PDDoc DocOfDict(ZilObj dict) { return gHost.pdModel->DocOfZilDoc(gHost.zil->DocOfObject(dict)); }

template <typename List, typename Item>
void AddOnce(List& list, Item* item) {
  const auto found = std::find(list.begin(), list.end(), item);
  if (found != list.end()) list.erase(found);
  list.push_back(item);
}

template <typename List, typename Item>
void RemoveFirst(List& list, Item* item) {
  const auto found = std::find(list.begin(), list.end(), item);
  if (found != list.end()) list.erase(found);
}

}  // namespace

/// Marks the factory as finding or creating, so that notifications caused
/// by its own host calls are ignored.
class CPDAnnotFactory::StReentry {
 public:
  explicit StReentry(bool& flag) : flag_(flag) { flag_ = true; }
  ~StReentry() { flag_ = false; }
  StReentry(const StReentry&) = delete;
  StReentry& operator=(const StReentry&) = delete;

 private:
  bool& flag_;
};

bool CPDAnnotFactory::ObjectLess::operator()(ZilObj a, ZilObj b) const {
  return gHost.zil->CompareObjects(a, b) < 0;
}

CPDAnnotFactory* AnnotFactory() { return gFactory; }

void CreateAnnotFactory() {
  if (gFactory == nullptr) gFactory = new CPDAnnotFactory();
  CPDAnnotImpl::SetSideNotesOption([] { return gFactory != nullptr && gFactory->GetSideNotes(); });
}

void DestroyAnnotFactory() {
  CPDAnnotImpl::SetSideNotesOption(nullptr);
  CPDAnnotFactory* factory = gFactory;
  delete factory;
  gFactory = nullptr;
}

CPDAnnotFactory::CPDAnnotFactory() {
  ++changeCount_;
  defaults_.AsAtomDict();
  noticeHandler_ = gHost.core->WrapCallback(gHost.extension, ToVerdProc(&OnHostNotice));
  for (const VerdNotification number : kFollowedNotices) {
    gHost.verdView->RegisterNotification(number, gHost.extension, noticeHandler_, this);
  }
}

CPDAnnotFactory::~CPDAnnotFactory() {
  ++changeCount_;
  for (const VerdNotification number : kFollowedNotices) {
    gHost.verdView->UnregisterNotification(number, gHost.extension, noticeHandler_, this);
  }
  // The objects tell the factory of their end; it is still whole here.
  documents_.clear();
  pendingRewraps_.clear();
  while (!owned_.empty()) {
    std::unique_ptr<CPDAnnot> annot = std::move(owned_.begin()->second);
    owned_.erase(owned_.begin());
    annot.reset();
  }
}

// ---- implementation factories ----

void CPDAnnotFactory::RegisterImplFactory(SXAtom subtype, CPDAnnotImplFactory* factory) {
  implFactories_[subtype] = factory;
}

CPDAnnotImplFactory* CPDAnnotFactory::UnregisterImplFactory(SXAtom subtype) {
  const auto found = implFactories_.find(subtype);
  if (found == implFactories_.end()) return nullptr;
  CPDAnnotImplFactory* factory = found->second;
  implFactories_.erase(found);
  return factory;
}

bool CPDAnnotFactory::IsUnhandledSubtype(SXAtom subtype) const {
  if (subtype == kNullAtom) return true;
  const auto found = implFactories_.find(subtype);
  return found == implFactories_.end() || found->second == nullptr;
}

bool CPDAnnotFactory::IsUnhandledAnnot(const CPDAnnot& annot) const {
  return IsUnhandledSubtype(annot.GetSubtype());
}

void CPDAnnotFactory::ListHandledSubtypes(std::vector<SXAtom>& out) const {
  for (const auto& [subtype, factory] : implFactories_) {
    if (factory != nullptr) out.push_back(subtype);
  }
}

CPDAnnotImplFactory* CPDAnnotFactory::ImplFactoryOf(SXAtom subtype) const {
  if (const auto found = implFactories_.find(subtype);
      found != implFactories_.end() && found->second != nullptr) {
    return found->second;
  }
  const auto fallback = implFactories_.find(kNullAtom);
  return fallback == implFactories_.end() ? nullptr : fallback->second;
}

// ---- finding and creating ----

CPDAnnot* CPDAnnotFactory::FindOrCreateAnnot(std::int32_t pageHint, PDAnnot handle) {
  if (reentry_ || rewrapPending_) return nullptr;
  const StReentry guard(reentry_);
  // An annotation the host cannot read gets no object; callers skip a null one.
  return Guarded(static_cast<CPDAnnot*>(nullptr), WarnOnError("read the annotation", ""),
                 [&]() -> CPDAnnot* {
                   ZilObj dict = DictOf(handle);
                   const PDDoc doc = DocOfDict(dict);
                   const StDocFlagsSaver quiet(doc, kNeedsSaveMask);
                   AnnotMap& annots = documents_[doc];
                   // No pop-up is ever wrapped, so one found needs no look at its subtype.
                   auto found = annots.find(dict);
                   SXAtom subtype = kNullAtom;
                   bool isPopup = false;
                   if (found == annots.end()) {
                     subtype = gHost.pdModel->VidadIubtype(handle);
                     isPopup = subtype == keys::kPopup.Get();
                     if (isPopup)
                       found = annots.find(gHost.zil->DictGet(dict, keys::kParent.Get()));
                   }
                   if (found != annots.end()) {
                     // One wrapped while its page was unknown learns it from the first caller that
                     // knows.
                     if (pageHint >= 0 && found->second->GetPageIndex() < 0)
                       found->second->impl().GetPageIndex(pageHint);
                     return found->second;
                   }
                   if (isPopup || (pageHint < 0 && pageHint != kNoPageHint)) return nullptr;
                   PrimePage(doc, pageHint);
                   std::unique_ptr<CPDAnnotImpl> impl = WrapHostAnnot(pageHint, handle, subtype);
                   if (impl == nullptr) return nullptr;
                   CPDAnnot* annot = Adopt(std::make_unique<CPDAnnot>(std::move(impl)));
                   annots[DictOf(annot->GetAnnotHandle())] = annot;
                   NotifyAnnotWrapped(annot);
                   return annot;
                 });
}

void CPDAnnotFactory::PrimePage(PDDoc doc, std::int32_t pageHint) {
  // Acquiring the page lets the host finish reading its annotation list. A
  // hint that names no page (callers pass a negative one when they do not
  // know) has nothing to prime: that is no failure, so it is not written.
  Guarded(false, [&] {
    const ScopedPDPage page(gHost.pdModel->AcquirePage(doc, pageHint));
    // Priming only warms the page's list; a failure leaves the work to the first reader.
    Guarded(0, WarnOnError("read the page's comments", ""),
            [&] { return gHost.pdModel->PageAnnotCount(page.get()); });
    return true;
  });
}

std::unique_ptr<CPDAnnotImpl> CPDAnnotFactory::WrapHostAnnot(std::int32_t pageHint, PDAnnot handle,
                                                             SXAtom subtype) {
  if (subtype == kNullAtom) subtype = gHost.pdModel->VidadIubtype(handle);
  const char* name = subtype == kNullAtom ? nullptr : gHost.core->AtomText(subtype);
  bool subtypeHeld = true;  // the dictionary holds `subtype`
  if (name != nullptr && CompareTextN(name, kSubtypePrefix, kSubtypePrefixLength) == 0) {
    // A private subtype of an ordinary one: it becomes that subtype, and its
    // appearance is rebuilt later.
    subtype = gHost.core->InternAtom(name + kSubtypePrefixLength);
    // A dropped appearance of an unknown driver's comment is rebuilt later anyway.
    subtypeHeld =
        Guarded(false, WarnOnError("drop the appearance of another program's comment", ""), [&] {
          const ZilObj dict = DictOf(handle);
          const SXAtom ap = keys::kAP.Get();
          if (gHost.zil->DictHasKey(dict, ap)) {
            gHost.pdModel->NotifyAnnotWillChange(handle, ap);
            gHost.zil->DictRemove(dict, ap);
            gHost.pdModel->NotifyAnnotDidChange(handle, ap, 0);
          }
          const SXAtom subtypeKey = keys::kSubtypeKey.Get();
          gHost.pdModel->NotifyAnnotWillChange(handle, subtypeKey);
          gHost.zil->DictPut(dict, subtypeKey,
                             gHost.zil->NewName(gHost.zil->DocOfObject(dict), false, subtype));
          gHost.pdModel->NotifyAnnotDidChange(handle, subtypeKey, 0);
          return true;
        });
  }
  CPDAnnotImplFactory* factory = ImplFactoryOf(subtype);
  if (factory == nullptr) return nullptr;
  // An annotation its implementation cannot wrap gets no object; callers skip a null one.
  std::unique_ptr<CPDAnnotImpl> impl(
      Guarded(static_cast<CPDAnnotImpl*>(nullptr), WarnOnError("read the comment", ""),
              [&] { return factory->Wrap(subtype, pageHint, handle).release(); }));
  if (impl != nullptr && subtypeHeld) impl->NoteSubtype(subtype);
  return impl;
}

std::unique_ptr<CPDAnnotImpl> CPDAnnotFactory::CreateImpl(PDDoc doc, CAgg& props,
                                                          std::string* whyNot) {
  if (!props.HasEntryByAtom(keys::kType.Get())) {
    if (whyNot != nullptr)
      *whyNot = "the comment has no type";
    else
      Warn({"make a comment", DocumentSubject(doc), "the comment has no type"});
    return nullptr;
  }
  return CreateImplOfType(doc, CAgg(props.EntryByAtom(keys::kType.Get())).AsAtom(), props, whyNot);
}

std::unique_ptr<CPDAnnotImpl> CPDAnnotFactory::CreateImplOfType(PDDoc doc, SXAtom subtype,
                                                                CAgg& props, std::string* whyNot) {
  const auto failed = [&](std::string why) {
    if (whyNot != nullptr)
      *whyNot = std::move(why);
    else
      Warn({"make a comment", DocumentSubject(doc), std::move(why)});
    return nullptr;
  };
  if (reentry_) return failed("another comment is being made");
  const StReentry guard(reentry_);
  CPDAnnotImplFactory* factory = ImplFactoryOf(subtype);
  if (factory == nullptr)
    return failed("comments of the type " + std::string(gHost.core->AtomText(subtype)) +
                  " cannot be made");
  std::int32_t code = 0;
  CPDAnnotImpl* made = Guarded(
      static_cast<CPDAnnotImpl*>(nullptr), [&](std::int32_t raised) { code = raised; },
      [&] { return factory->CreateFromProperties(subtype, doc, props).release(); });
  if (made == nullptr) failed(code != 0 ? ReasonOfHostError(code) : "the document did not take it");
  return std::unique_ptr<CPDAnnotImpl>(made);
}

CPDAnnot* CPDAnnotFactory::CreateAnnot(PDDoc doc, CAgg& props, AnnotChange change,
                                       std::string* whyNot) {
  CAgg merged;
  merged.AsAtomDict();
  SXAtom section = keys::kAnnotSection.Get();
  SXAtom intent = kNullAtom;
  if (props.HasEntryByAtom(keys::kType.Get())) {
    section = CAgg(props.EntryByAtom(keys::kType.Get())).AsAtom();
    if (props.HasEntryByAtom(keys::kIntent.Get())) {
      intent = CAgg(props.EntryByAtom(keys::kIntent.Get())).AsAtom();
    }
  }
  GetDefaultProperties(section, intent, merged);
  // A review signs its user's new comments with the name it knows them by;
  // an author the caller gives still wins.
  if (const CVXCommentAccess* access = CVXCommentAccess::Get())
    access->ApplyAuthorDefault(doc, merged);
  merged.MergeDict(props, false);
  if (StampsDate(change) && !props.HasEntryByAtom(keys::kModDate.Get())) {
    DateTimeRec now{};
    DateTimeFromSeconds(now, 0);
    merged.EntryByAtom(keys::kModDate.Get()) = CAgg(now);
  }
  // A new comment comes with its pop-up, closed, where its type has one;
  // properties that tell of a pop-up (a restored or pasted comment's) have
  // made it or not already. Later edits and moves make none.
  const NewPopup popup =
      !props.HasEntryByAtom(keys::kPopupOpen.Get()) && !props.HasEntryByAtom(keys::kPopupRect.Get())
          ? NewPopup::kMade
          : NewPopup::kNone;
  // Its properties, pop-up and appearance all need the rectangle: read once.
  const CPDAnnotImpl::StRectPass onePass;
  CPDAnnot* annot = MakeAnnot(doc, merged, change, popup, whyNot);
  if (annot != nullptr) annot->UpdateAppearance(false);
  return annot;
}

CPDAnnot* CPDAnnotFactory::CreateAnnot(PDDoc doc, NewAnnot& made, AnnotChange change,
                                       std::string* whyNot) {
  CAgg merged;
  merged.AsAtomDict();
  GetDefaultProperties(made.type, made.intent, merged);
  merged.MergeDict(made.props, false);
  if (made.point) merged.EntryByAtom(property_names::gPoint.Get()) = CAgg(*made.point);
  if (made.popup) {
    merged.EntryByAtom(keys::kPopupRect.Get()) = CAgg(made.popup->rect);
    merged.EntryByAtom(keys::kPopupOpen.Get()) = CAgg(made.popup->open);
  }
  merged.EntryByAtom(keys::kPage.Get()) = CAgg(made.page);
  merged.EntryByAtom(keys::kType.Get()) = CAgg(made.type);
  if (made.intent != kNullAtom) merged.EntryByAtom(keys::kIntent.Get()) = CAgg(made.intent);
  if (StampsDate(change) && !made.props.HasEntryByAtom(keys::kModDate.Get())) {
    DateTimeRec now{};
    DateTimeFromSeconds(now, 0);
    merged.EntryByAtom(keys::kModDate.Get()) = CAgg(now);
  }
  // A pop-up the user placed is made as placed; else the type's own, closed.
  const NewPopup popup = made.popup ? NewPopup::kNone : NewPopup::kMade;
  const CPDAnnotImpl::StRectPass onePass;
  CPDAnnot* annot = MakeAnnot(doc, made.type, merged, change, popup, whyNot);
  if (annot != nullptr) annot->UpdateAppearance(false);
  return annot;
}

CPDAnnot* CPDAnnotFactory::MakeAnnot(PDDoc doc, CAgg& props, AnnotChange change, NewPopup popup,
                                     std::string* whyNot) {
  std::unique_ptr<CPDAnnotImpl> impl = CreateImpl(doc, props, whyNot);
  return impl == nullptr ? nullptr : AdoptNew(doc, std::move(impl), props, change, popup);
}

CPDAnnot* CPDAnnotFactory::MakeAnnot(PDDoc doc, SXAtom subtype, CAgg& props, AnnotChange change,
                                     NewPopup popup, std::string* whyNot) {
  std::unique_ptr<CPDAnnotImpl> impl = CreateImplOfType(doc, subtype, props, whyNot);
  return impl == nullptr ? nullptr : AdoptNew(doc, std::move(impl), props, change, popup);
}

CPDAnnot* CPDAnnotFactory::AdoptNew(PDDoc doc, std::unique_ptr<CPDAnnotImpl> impl, CAgg& props,
                                    AnnotChange change, NewPopup popup) {
  // A comment without its pop-up is still made; asking for it later makes one.
  if (popup == NewPopup::kMade)
    Guarded(false, WarnOnError("make the new comment's pop-up", ""),
            [&] { return impl->GetPopup(true) != nullptr; });
  CPDAnnot* annot = Adopt(std::make_unique<CPDAnnot>(std::move(impl)));
  documents_[doc][DictOf(annot->GetAnnotHandle())] = annot;
  if (Records(change)) RecordChange(AnnotChangeKind::kCreation, annot, &props, nullptr);
  annot->SetNew(true);
  NotifyAnnotCreated(annot);
  return annot;
}

CPDAnnot* CPDAnnotFactory::Adopt(std::unique_ptr<CPDAnnot> annot) {
  CPDAnnot* raw = annot.get();
  owned_[raw] = std::move(annot);
  return raw;
}

void CPDAnnotFactory::Destroy(CPDAnnot* annot) {
  const auto found = owned_.find(annot);
  if (found == owned_.end()) return;
  std::unique_ptr<CPDAnnot> doomed = std::move(found->second);
  owned_.erase(found);
  doomed.reset();
}

void CPDAnnotFactory::Register(CPDAnnot* annot) {
  ++changeCount_;
  const ZilObj dict = DictOf(annot->GetAnnotHandle());
  documents_[DocOfDict(dict)][dict] = annot;
}

void CPDAnnotFactory::Unregister(CPDAnnot* annot) {
  ++changeCount_;
  const ZilObj dict = DictOf(annot->GetAnnotHandle());
  const auto doc = documents_.find(DocOfDict(dict));
  if (doc == documents_.end()) return;
  const auto found = doc->second.find(dict);
  if (found != doc->second.end() && found->second == annot) doc->second.erase(found);
}

void CPDAnnotFactory::Remove(CPDAnnot* annot) {
  ++changeCount_;
  // The entry may name a dictionary the host no longer answers for; that is a known state, not a
  // failure: then look for the object itself.
  const std::int32_t error = CatchHostError([&] { Unregister(annot); });
  if (error != 0) {
    for (auto& [doc, annots] : documents_) {
      std::erase_if(annots, [&](const auto& entry) { return entry.second == annot; });
    }
  }
  Destroy(annot);
}

void CPDAnnotFactory::ForgetDocument(PDDoc doc) {
  ++changeCount_;
  NotifyDocWillClose(doc);
  if (const auto found = documents_.find(doc); found != documents_.end()) {
    AnnotMap annots = std::move(found->second);
    documents_.erase(found);
    for (const auto& [dict, annot] : annots) Destroy(annot);
  }
  CPDAnnotNameIndex::CreateInstance().ForgetDocument(doc);
  NotifyDocClosed(doc);
}

bool CPDAnnotFactory::DocumentHasVidadi(PDDoc doc) const {
  const auto found = documents_.find(doc);
  return found != documents_.end() && !found->second.empty();
}

// ---- observers ----

void CPDAnnotFactory::AddObserver(CPDAnnotFactoryObserver* observer) {
  ++observerEdits_;
  AddOnce(observers_, observer);
}
void CPDAnnotFactory::RemoveObserver(CPDAnnotFactoryObserver* observer) {
  ++observerEdits_;
  RemoveFirst(observers_, observer);
}
void CPDAnnotFactory::AddAnnotObserver(CPDAnnotObserver* observer) {
  ++observerEdits_;
  AddOnce(annotObservers_, observer);
}
void CPDAnnotFactory::RemoveAnnotObserver(CPDAnnotObserver* observer) {
  ++observerEdits_;
  RemoveFirst(annotObservers_, observer);
}

void CPDAnnotFactory::SuspendAnnotObservers() {
  for (CPDAnnotObserver* observer : std::vector(annotObservers_)) observer->OnSuspend();
}
void CPDAnnotFactory::ResumeAnnotObservers() {
  ++changeCount_;
  for (CPDAnnotObserver* observer : std::vector(annotObservers_)) observer->OnResume();
}

bool CPDAnnotFactory::StillObserving(CPDAnnotObserver* observer, std::uint64_t edits) const {
  return observerEdits_ == edits || std::find(annotObservers_.begin(), annotObservers_.end(),
                                              observer) != annotObservers_.end();
}

void CPDAnnotFactory::OnWillDelete(CPDAnnot* annot) {
  ++changeCount_;
  // Over a copy: an observer may withdraw while it is told.
  const std::uint64_t edits = observerEdits_;
  for (CPDAnnotObserver* observer : std::vector(annotObservers_)) {
    if (StillObserving(observer, edits)) observer->OnWillDelete(annot);
  }
}
void CPDAnnotFactory::OnDestroyed(CPDAnnot* annot) {
  ++changeCount_;
  const std::uint64_t edits = observerEdits_;
  for (CPDAnnotObserver* observer : std::vector(annotObservers_)) {
    if (StillObserving(observer, edits)) observer->OnDestroyed(annot);
  }
}
void CPDAnnotFactory::OnBeginChange(CPDAnnot* annot, CAgg& props) {
  ++changeCount_;
  for (CPDAnnotObserver* observer : std::vector(annotObservers_)) {
    observer->OnBeginChange(annot, props);
  }
}
void CPDAnnotFactory::OnEndChange(CPDAnnot* annot, CAgg& props) {
  ++changeCount_;
  for (CPDAnnotObserver* observer : std::vector(annotObservers_)) {
    observer->OnEndChange(annot, props);
  }
}

// ---- factory observer notifications ----
// Each goes over a copy of the list: observers may withdraw while told,
// and one that an earlier observer took out meanwhile (it may be gone) is
// skipped.
#define VIDADI_TELL(call)                                                              \
  for (const std::uint64_t edits = observerEdits_;                                     \
       CPDAnnotFactoryObserver * observer : std::vector(observers_))                   \
    if (observerEdits_ == edits ||                                                     \
        std::find(observers_.begin(), observers_.end(), observer) != observers_.end()) \
  observer->call

void CPDAnnotFactory::NotifyDocLoadBegin(PDDoc doc) { VIDADI_TELL(OnDocLoadBegin(doc)); }
void CPDAnnotFactory::NotifyDocLoadEnd(PDDoc doc) { VIDADI_TELL(OnDocLoadEnd(doc)); }
void CPDAnnotFactory::BeginPageLoad(PDDoc doc, std::int32_t page) {
  VIDADI_TELL(OnPageLoadBegin(doc, page));
}
void CPDAnnotFactory::EndPageLoad(PDDoc doc, std::int32_t page) {
  VIDADI_TELL(OnPageLoadEnd(doc, page));
}
void CPDAnnotFactory::NotifyAnnotCreated(CPDAnnot* annot) {
  ++changeCount_;
  VIDADI_TELL(OnAnnotCreated(annot));
}
void CPDAnnotFactory::NotifyAnnotWrapped(CPDAnnot* annot) {
  ++changeCount_;
  VIDADI_TELL(OnAnnotWrapped(annot));
}
void CPDAnnotFactory::NotifyDocWillClose(PDDoc doc) { VIDADI_TELL(OnDocWillClose(doc)); }
void CPDAnnotFactory::NotifyDocClosed(PDDoc doc) {
  ++changeCount_;
  VIDADI_TELL(OnDocClosed(doc));
}
void CPDAnnotFactory::BeginBatch(PDDoc doc) { VIDADI_TELL(OnBatchBegin(doc)); }
void CPDAnnotFactory::EndBatch(PDDoc doc, const TextString* undoTitle, const TextString* redoTitle,
                               bool discard) {
  VIDADI_TELL(OnBatchEnd(doc, undoTitle, redoTitle, discard));
}
void CPDAnnotFactory::NotifyDefaultsChanged(SXAtom subtype, SXAtom intent, const CAgg& changed) {
  for (CPDAnnotFactoryObserver* observer : std::vector(observers_)) {
    CAgg copy(changed);
    observer->OnDefaultsChanged(subtype, intent, copy);
  }
}
void CPDAnnotFactory::NotifyImportNamedAnnot(PDDoc doc, PDPage page, const TextString* name) {
  VIDADI_TELL(OnImportNamedAnnot(doc, page, name));
}
void CPDAnnotFactory::NotifyWillPaste(PDDoc doc, CAgg& props) {
  VIDADI_TELL(OnWillPaste(doc, props));
}

#undef VIDADI_TELL

void CPDAnnotFactory::RecordChange(AnnotChangeKind kind, CPDAnnot* annot, CAgg* newProps,
                                   CAgg* oldProps) {
  if (annot->IsDeleted() && kind != AnnotChangeKind::kDeletion) return;
  if (kind == AnnotChangeKind::kChange && newProps != nullptr) {
    std::size_t changed = 0;
    std::size_t minor = 0;
    if (outsideChange_ && oldProps != nullptr) {
      // Complete sets before and after: count what differs.
      CAgg unchanged(*oldProps);
      CAgg after(*newProps);
      unchanged.IntersectDict(after);
      changed = newProps->AsAtomDict().size() - unchanged.AsAtomDict().size();
      for (CachedAtom& key : kMinorKeys) minor += unchanged.HasEntryByAtom(key.Get()) ? 0 : 1;
    } else {
      changed = newProps->AsAtomDict().size();
      for (CachedAtom& key : kMinorKeys) minor += newProps->HasEntryByAtom(key.Get()) ? 1 : 0;
    }
    if (minor >= changed) return;
  }
  // An edit: a name and a page held in memory go into the file with it.
  if (kind != AnnotChangeKind::kDeletion) {
    CPDAnnotNameIndex::CreateInstance().WriteMemoryName(annot->GetAnnotHandle());
    annot->impl().WriteHeldPage();
  }
  for (CPDAnnotFactoryObserver* observer : std::vector(observers_)) {
    observer->OnRecordChange(kind, annot, newProps, oldProps);
  }
}

// ---- new annotations ----

std::int32_t CPDAnnotFactory::GetNewAnnotCount(PDDoc doc) const {
  const auto found = newCounts_.find(doc);
  return found == newCounts_.end() ? 0 : found->second;
}
// Which annotations are new decides what a review compares: a change of it counts.
void CPDAnnotFactory::IncrementNewCount(PDDoc doc) {
  ++changeCount_;
  ++newCounts_[doc];
}
void CPDAnnotFactory::DecrementNewCount(PDDoc doc) {
  ++changeCount_;
  --newCounts_[doc];
}

// ---- other ----

bool CPDAnnotFactory::IsSubtypeInClass(SXAtom subtype, SXAtom toolClass) {
  if (subtype == kNullAtom || toolClass == kNullAtom) return false;
  const char* subtypeName = gHost.core->AtomText(subtype);
  const char* className = gHost.core->AtomText(toolClass);
  for (const ToolClass& entry : kToolClasses) {
    if (CompareText(entry.name, className) != 0) continue;
    for (const char* member : entry.subtypes) {
      if (CompareText(member, subtypeName) == 0) return true;
    }
  }
  return false;
}

void CPDAnnotFactory::AssignUniqueName(std::int32_t page, PDAnnot handle) {
  CPDAnnotNameIndex::CreateInstance().AssignUniqueName(page, handle, nullptr);
}

}  // namespace vidadi
