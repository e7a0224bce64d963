/*
 * Wraps one host annotation: reads and edits go through impl_, which can be swapped while this
 * object, its observers and its held changes stay. An edit runs from SetProperties through
 * ResolveHeldChanges and ApplyChanges to UpdateAppearance, and the write itself lies between
 * BeginChange and EndChange, which tell the observers first and the factory second. changeDepth_
 * lets nested blocks report once, busy_ keeps UpdateAppearance from building during a read or
 * write, and deletionMarks_ lets a deletion be announced once. Edits catch host errors to close
 * what they opened, then raise them again.
 */
#include "model/pd_annot.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/dates/local_time.h"
#include "core/geometry/doc_flags_saver.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/zil_entries.h"
#include "core/warnings/warning_channel.h"
#include "model/group_succession.h"
#include "model/impl/pd_annot_impl.h"
#include "model/names/pd_annot_name_index.h"
#include "model/pd_annot_factory.h"
#include "model/pd_annot_observer.h"
#include "model/props/model_keys.h"

namespace vidadi {

namespace keys = model_keys;

namespace {

// The needs-save bit: bookkeeping reads must not mark the document changed.
constexpr std::uint32_t kNeedsSaveMask = 1;
// MarkDeleted stops counting here, so the count cannot wrap round to 0 and make a later mark look
// like the first.
constexpr std::uint8_t kMaxDeletionMarks = 0x7F;

// Not const, because an atom is interned on the first Get().
CachedAtom kTextMarkupSubtypes[] = {CachedAtom{"Caret"}, CachedAtom{"Highlight"},
                                    CachedAtom{"Squiggly"}, CachedAtom{"StrikeOut"},
                                    CachedAtom{"Underline"}};

bool IsNullObject(ZilObj object) { return object.word0 == 0 && object.word1 == 0; }

/// Holds the bookkeeping bit of a document when there is one.
class StOptionalFlagsSaver {
 public:
  // GetDocument() gives null for an annotation whose object is gone; there is then no flag to
  // hold.
  explicit StOptionalFlagsSaver(PDDoc doc) {
    if (doc != nullptr) saver_.emplace(doc, kNeedsSaveMask);
  }

 private:
  std::optional<StDocFlagsSaver> saver_;
};

void StampModDate(CAgg& props) {
  // A date the change already carries is kept, so a caller can set "modDate" itself.
  if (props.HasEntryByAtom(keys::kModDate.Get())) return;
  DateTimeRec now{};
  DateTimeFromSeconds(now, 0);
  props.EntryByAtom(keys::kModDate.Get()) = CAgg(now);
}

}  // namespace

// Raises the count for a scope and lowers it on each way out. It counts rather than sets a flag,
// so that an inner read ending does not lift the mark of the edit around it.
class CPDAnnot::StBusy {
 public:
  explicit StBusy(std::uint8_t& count) : count_(count) { ++count_; }
  ~StBusy() { --count_; }
  StBusy(const StBusy&) = delete;
  StBusy& operator=(const StBusy&) = delete;

 private:
  std::uint8_t& count_;
};

CPDAnnot::CPDAnnot(std::unique_ptr<CPDAnnotImpl> impl) : impl_(std::move(impl)) {}

CPDAnnot::~CPDAnnot() {
  // Announced while impl_ still answers, since SetNew(false) asks it for the document. OnDestroyed
  // follows once impl_ is gone, so a listener may then use the pointer only to tell which object
  // it was.
  MarkDeleted();
  impl_.reset();
  pending_.reset();
  NotifyDestroyed();
}

// ---- identity ----

PDAnnot CPDAnnot::GetAnnotHandle() const { return impl_->GetAnnotHandle(); }

std::int32_t CPDAnnot::GetPageIndex() const { return impl_->GetPageIndex(kFindOnly); }

PDDoc CPDAnnot::GetDocument() const {
  // An annotation whose object is gone (deleted) lies in no document: an answer, not a failure;
  // callers check the null.
  return Guarded(static_cast<PDDoc>(nullptr), [&] {
    const ZilObj dict = gHost.pdModel->AnnotObject(GetAnnotHandle());
    return gHost.pdModel->DocOfZilDoc(gHost.zil->DocOfObject(dict));
  });
}

ScopedPDPage CPDAnnot::AcquirePage() const {
  return ScopedPDPage(gHost.pdModel->AcquirePage(GetDocument(), GetPageIndex()));
}

SXAtom CPDAnnot::GetSubtype() const { return impl_->GetSubtype(); }

SXAtom CPDAnnot::GetIntent() const { return impl_->GetIntent(); }

SXAtom CPDAnnot::GetExDataSubtype() const { return impl_->GetExDataSubtype(); }

bool CPDAnnot::IsTextMarkup() const {
  const SXAtom subtype = GetSubtype();
  return std::any_of(std::begin(kTextMarkupSubtypes), std::end(kTextMarkupSubtypes),
                     [&](CachedAtom& atom) { return atom.Get() == subtype; });
}

bool CPDAnnot::IsHandledType() const {
  const SXAtom subtype = GetSubtype();
  // Pop-ups count as handled even without a factory; other subtypes need one to vouch for them.
  if (subtype == keys::kPopup.Get()) return true;
  return AnnotFactory() != nullptr && !AnnotFactory()->IsUnhandledSubtype(subtype);
}

bool CPDAnnot::IsReply() const {
  // Tests only that the entry exists. For a reply whose parent is broken or gone this is true
  // while GetInReplyTo gives null.
  return gHost.zil->DictHasKey(gHost.pdModel->AnnotObject(GetAnnotHandle()), keys::kIRT.Get());
}

CPDAnnot* CPDAnnot::GetInReplyTo() const {
  const ZilObj dict = gHost.pdModel->AnnotObject(GetAnnotHandle());
  const ZilObj parent = gHost.zil->DictGet(dict, keys::kIRT.Get());
  // A missing "IRT", one that is not a dictionary, and below, a parent that is no valid annotation
  // all give null, so callers must check.
  if (IsNullObject(parent) || gHost.zil->ObjectType(parent) != kZilDict) return nullptr;
  const PDAnnot handle = gHost.pdModel->AnnotFromObject(parent);
  if (!gHost.pdModel->AnnotIsValid(handle) || AnnotFactory() == nullptr) return nullptr;
  return AnnotFactory()->FindOrCreateAnnot(kFindOnly, handle);
}

PDAnnot CPDAnnot::EnsurePopup() {
  // Making the pop-up is bookkeeping too: it must not by itself mark the document as needing a
  // save.
  const StOptionalFlagsSaver quiet(GetDocument());
  return impl_->GetPopup(true);
}

bool CPDAnnot::HasPopup() { return impl_->GetPopup(false) != nullptr; }

bool CPDAnnot::IsInternalRemoval() const {
  // True while SetSubtype takes the old dictionary off its page or while impl_ is busy with work
  // of its own.
  return typeChangeGuard_ != 0 || impl_->GetBusyCount() != 0;
}

void CPDAnnot::SetNew(bool isNew) {
  // Keeps the factory's count balanced: setting the same state twice counts once, and MarkDeleted
  // can clear it without knowing whether it was set.
  if (isNew_ == isNew) return;
  isNew_ = isNew;
  CPDAnnotFactory* factory = AnnotFactory();
  if (factory == nullptr) return;
  const PDDoc doc = GetDocument();
  if (isNew) {
    factory->IncrementNewCount(doc);
  } else {
    factory->DecrementNewCount(doc);
  }
}

// ---- properties ----

void CPDAnnot::GetProperty(SXAtom key, CAgg& out) {
  const StOptionalFlagsSaver quiet(GetDocument());
  const StBusy busy(busy_);
  // A held value hides the one in the file, so a caller reads back what it has set even before it
  // is written.
  if (pending_ != nullptr && pending_->HasEntryByAtom(key)) {
    out = pending_->EntryByAtom(key);
  } else if (key == keys::kType.Get()) {
    out = CAgg(GetSubtype());
  } else if (key == keys::kDelay.Get()) {
    out = CAgg(pending_ != nullptr);
  } else {
    impl_->GetProperties(&out, key, false);
  }
}

void CPDAnnot::GetProperties(CAgg& out, bool onlyExisting) {
  const StOptionalFlagsSaver quiet(GetDocument());
  const StBusy busy(busy_);
  ReadProperties(out, onlyExisting);
}

void CPDAnnot::ReadProperties(CAgg& out, bool onlyExisting) {
  // Three layers, later over earlier: type and delay, then what impl_ reads, then the held
  // changes. With onlyExisting the keys already in `out` are the question: if it holds just
  // "contents", neither the type nor a held "rect" is added.
  out.AsAtomDict();
  const auto answer = [&](CachedAtom& key, CAgg value) {
    if (!onlyExisting || out.HasEntryByAtom(key.Get())) out.EntryByAtom(key.Get()) = value;
  };
  answer(keys::kType, CAgg(GetSubtype()));
  answer(keys::kDelay, CAgg(pending_ != nullptr));
  impl_->GetProperties(&out, CPDAnnotImpl::kAllKeys, onlyExisting);
  if (pending_ == nullptr) return;
  for (auto& [key, value] : pending_->AsAtomDict()) {
    if (!onlyExisting || out.HasEntryByAtom(key)) out.EntryByAtom(key) = value;
  }
}

void CPDAnnot::GetTextProperty(SXAtom key, CHostText& out) {
  CAgg value;
  GetProperty(key, value);
  out = value.AsHostText();
}

HeldChanges HeldChangesOf(CAgg& props) {
  // For example {"rect"} joins, {"rect", "delay": true} holds and {"delay": false} releases.
  const SXAtom delay = keys::kDelay.Get();
  if (!props.HasEntryByAtom(delay)) return HeldChanges::kJoin;
  return CAgg(props.EntryByAtom(delay)).AsBool() ? HeldChanges::kHold : HeldChanges::kRelease;
}

// True means that props are to be written now, false that they were put aside. With "rect" held,
// joining {"contents"} leaves both held and gives false; a release with {"delay": false} then
// moves both into props, empties pending_ and gives true. Joining when nothing is held writes at
// once.
bool CPDAnnot::ResolveHeldChanges(CAgg& props, HeldChanges held) {
  const SXAtom delay = keys::kDelay.Get();
  if (held == HeldChanges::kJoin) {
    if (pending_ == nullptr) return true;
    pending_->MergeDict(props, false);
    return false;
  }
  if (held == HeldChanges::kHold) {
    if (pending_ == nullptr) {
      pending_ = std::make_unique<CAgg>();
      pending_->AsAtomDict();
    }
    pending_->MergeDict(props, false);
    return false;
  }
  if (pending_ != nullptr) {
    pending_->RemoveEntryByAtom(delay);  // the held "delay" true must not win
    props.MergeDict(*pending_, false);
    pending_.reset();
  }
  return true;
}

void CPDAnnot::SetProperties(CAgg& props, AnnotChange change, HeldChanges held) {
  if (!ResolveHeldChanges(props, held)) return;
  ApplyChanges(props, change);
  // Has to follow ApplyChanges: inside it the busy mark would make this call return without
  // building.
  UpdateAppearance(false);
}

void CPDAnnot::ApplyChanges(CAgg& props, AnnotChange change) {
  // Covers the observers' callbacks as well: an edit made from one of them writes its entries but
  // leaves the look to the UpdateAppearance after this edit.
  const StBusy busy(busy_);
  BeginChange(props);
  // A host error must not leave the block open: observers would wait for an
  // end that never comes.
  const std::int32_t error = CatchHostError([&] {
    // An edit: a name and a page held in memory go into the file with it.
    CPDAnnotNameIndex::CreateInstance().WriteMemoryName(GetAnnotHandle());
    // Comes before the new values, so that the edit below meets an annotation whose page is
    // already written.
    impl_->WriteHeldPage();
    // Stamped before recording, so that the recorded step carries the date; recorded before the
    // write, while the annotation still has its old values.
    if (StampsDate(change)) StampModDate(props);
    if (Records(change) && AnnotFactory() != nullptr) {
      AnnotFactory()->RecordChange(AnnotChangeKind::kChange, this, &props, nullptr);
    }
    // The type goes first because it may replace impl_; the remaining properties must land in the
    // new one.
    if (props.HasEntryByAtom(keys::kType.Get())) {
      SetSubtype(CAgg(props.EntryByAtom(keys::kType.Get())).AsAtom());
    }
    impl_->SetProperties(&props, CPDAnnotImpl::kAllKeys);
    // Changed, it is drawn as this program draws it: one without a look of its own gets one.
    if (!gHost.zil->DictHasKey(gHost.pdModel->AnnotObject(GetAnnotHandle()), keys::kAP.Get()))
      impl_->SetAppearanceDirty();
  });
  // Reached on success and on error alike; only then is the error passed on.
  EndChange(props);
  Reraise(error);
}

void CPDAnnot::SetProperty(SXAtom key, const CAgg& value, AnnotChange change, HeldChanges held) {
  CAgg props;
  props.EntryByAtom(key) = value;
  SetProperties(props, change, held);
}

namespace {

// The replies of an annotation, taken while the host still indexes them.
std::vector<PDAnnot> RepliesOf(PDAnnot annot) {
  std::vector<PDAnnot> replies;
  const std::int32_t count = gHost.pdModel->AnnotReplyCount(annot);
  for (std::int32_t i = 0; i < count; ++i) replies.push_back(gHost.pdModel->AnnotReplyAt(annot, i));
  return replies;
}

void RepointReplies(const std::vector<PDAnnot>& replies, ZilObj parent) {
  for (const PDAnnot reply : replies) {
    // A reply may have become invalid since the list was taken.
    if (!gHost.pdModel->AnnotIsValid(reply)) continue;
    // Written straight into the dictionary, not through SetProperties, so the replies get no new
    // date and no recorded change. The host is told before and after each write.
    gHost.pdModel->NotifyAnnotWillChange(reply, keys::kIRT.Get());
    gHost.zil->DictPut(gHost.pdModel->AnnotObject(reply), keys::kIRT.Get(), parent);
    gHost.pdModel->NotifyAnnotDidChange(reply, keys::kIRT.Get(), 0);
  }
}

}  // namespace

void CPDAnnot::SetSubtype(SXAtom subtype) {
  const SXAtom old = GetSubtype();
  // Changing to the same type must stop here, or the annotation would be taken apart and made
  // again for nothing.
  if (subtype == old) return;
  // The new dictionary takes the old one's place for its replies.
  const std::vector<PDAnnot> replies = RepliesOf(GetAnnotHandle());
  CAgg props;
  // Read before the removal: these values feed the replacement, and also the way back if none can
  // be made.
  GetProperties(props, false);
  CAgg change;
  change.EntryByAtom(keys::kType.Get()) = CAgg(subtype);
  // Called from ApplyChanges this block is an inner one, so observers hear a single begin and end
  // for the whole edit.
  BeginChange(change);
  const std::int32_t error = CatchHostError([&] {
    CPDAnnotFactory* factory = AnnotFactory();
    const PDDoc doc = GetDocument();
    // Off the page while still filed: the factory then knows the removal as
    // this object's own and records no deletion.
    ++typeChangeGuard_;
    // Caught here only so that the guard comes down again. Left up, it would make later deletions
    // pass for internal ones.
    const std::int32_t removeError = CatchHostError([&] { impl_->RemoveFromPages(kFindOnly); });
    --typeChangeGuard_;
    Reraise(removeError);
    // Filed anew around the swap, as GetAnnotHandle() answers with another handle once impl_ is
    // replaced.
    if (factory != nullptr) factory->Unregister(this);
    props.EntryByAtom(keys::kType.Get()) = CAgg(subtype);
    std::unique_ptr<CPDAnnotImpl> replacement;
    if (factory != nullptr) replacement = factory->CreateImpl(doc, props);
    if (replacement != nullptr) {
      impl_ = std::move(replacement);
      RepointReplies(replies, impl_->GetObject());
    } else {
      // Put the old annotation back on its page with what it had.
      props.EntryByAtom(keys::kType.Get()) = CAgg(old);
      // GetProperties adds "delay" as an answer about this object; it is not an entry to write
      // back.
      props.RemoveEntryByAtom(keys::kDelay.Get());
      const StBusy busy(busy_);
      impl_->SetProperties(&props, CPDAnnotImpl::kAllKeys);
    }
    if (factory != nullptr) factory->Register(this);
  });
  EndChange(change);
  Reraise(error);
}

void CPDAnnot::Rotate(const FixedRect& rect, std::int16_t degrees) {
  CAgg props;
  props.AsAtomDict();
  // Only fills props. The write goes through SetProperties, so that a rotation is recorded and
  // dated like other edits.
  impl_->ComputeRotation(rect, degrees, props);
  SetProperties(props, AnnotChange::kRecordAndStamp);
}

// ---- change blocks and observers ----

void CPDAnnot::BeginChange(CAgg& props) {
  // Only the step from 0 to 1 is announced. The round runs over a copy, so a callback may add or
  // remove observers without upsetting the loop.
  if (changeDepth_++ != 0) return;
  for (CPDAnnotObserver* observer : ObserversCopy()) observer->OnBeginChange(this, props);
  if (AnnotFactory() != nullptr) AnnotFactory()->OnBeginChange(this, props);
}

void CPDAnnot::EndChange(CAgg& props) {
  // An end without a begin is ignored, and inner ends only count down. OnChangesEnded comes last,
  // after the observers and the factory have heard.
  if (changeDepth_ == 0 || --changeDepth_ != 0) return;
  for (CPDAnnotObserver* observer : ObserversCopy()) observer->OnEndChange(this, props);
  if (AnnotFactory() != nullptr) AnnotFactory()->OnEndChange(this, props);
  impl_->OnChangesEnded();
}

void CPDAnnot::AddObserver(CPDAnnotObserver* observer) {
  // Adding an observer twice leaves it listed once, now last in the calling order.
  RemoveObserver(observer);
  observers_.push_back(observer);
}

void CPDAnnot::RemoveObserver(CPDAnnotObserver* observer) {
  const auto found = std::find(observers_.begin(), observers_.end(), observer);
  if (found != observers_.end()) observers_.erase(found);
}

void CPDAnnot::MarkDeleted() {
  // Delete raises the count from 0 to 1 and announces; the destructor then raises it to 2 and
  // stays silent.
  const bool first = deletionMarks_ == 0;
  if (deletionMarks_ < kMaxDeletionMarks) ++deletionMarks_;
  if (!first) return;
  for (CPDAnnotObserver* observer : ObserversCopy()) observer->OnWillDelete(this);
  if (AnnotFactory() != nullptr) AnnotFactory()->OnWillDelete(this);
  SetNew(false);
}

void CPDAnnot::NotifyDestroyed() {
  for (CPDAnnotObserver* observer : ObserversCopy()) observer->OnDestroyed(this);
  if (AnnotFactory() != nullptr) AnnotFactory()->OnDestroyed(this);
}

// ---- life cycle ----

void CPDAnnot::Delete(bool record) {
  CPDAnnotFactory* factory = AnnotFactory();
  const PDDoc doc = GetDocument();
  const std::uint8_t marksBefore = deletionMarks_;
  MarkDeleted();
  // Opened before the group is passed on, so that its members' changes and the deletion end up in
  // one step.
  if (factory != nullptr) factory->BeginBatch(doc);
  const std::int32_t error = CatchHostError([&] {
    // Its members' changes come first in the step, so that undoing makes
    // the head again before they name it once more.
    PassOnGroup(*this, record);
    if (record && factory != nullptr) {
      factory->RecordChange(AnnotChangeKind::kDeletion, this, nullptr, nullptr);
    }
    CAgg props;
    // Page -1 takes the annotation off its page. The change is quiet because the deletion was
    // recorded just above, and released because joining held changes would only put the removal
    // aside.
    props.EntryByAtom(keys::kPage.Get()) = CAgg(std::int32_t{-1});
    SetProperties(props, AnnotChange::kQuiet, HeldChanges::kRelease);
  });
  if (error != 0) {
    // A delete the document refused leaves the comment as it was: on its
    // page, known to the factory, not deleted, and no step to undo. Those
    // told it would go hear of it again as of a comment found anew.
    const std::string why = HostErrorText(error);
    deletionMarks_ = marksBefore;
    if (factory != nullptr) {
      factory->EndBatch(doc, nullptr, nullptr, true);
      // Only if this call made the first mark did OnWillDelete go out, so only then is there
      // something to take back.
      if (marksBefore == 0) factory->NotifyAnnotWrapped(this);
    }
    RaiseHostError(error, why);
  }
  if (factory != nullptr) {
    // The last argument drops the step, so a deletion that is not to be recorded leaves nothing to
    // undo.
    factory->EndBatch(doc, nullptr, nullptr, !record);
    // No member may be touched after this. Without a factory the object stays alive, off its page.
    factory->Remove(this);  // destroys this object
  }
}

void CPDAnnot::Rewrap(std::int32_t pageHint, PDAnnot handle, bool keepRegistration) {
  CPDAnnotFactory* factory = AnnotFactory();
  if (factory == nullptr) return;
  // Unfiled under the old handle and filed again under the new one; with keepRegistration the
  // factory's filing is left as it is.
  if (!keepRegistration) factory->Unregister(this);
  std::unique_ptr<CPDAnnotImpl> replacement = factory->WrapHostAnnot(pageHint, handle);
  // If the handle cannot be wrapped, the old impl_ stays in use.
  if (replacement != nullptr) impl_ = std::move(replacement);
  if (!keepRegistration) factory->Register(this);
}

// ---- appearance ----

void CPDAnnot::UpdateAppearance(bool force) {
  // Called during a read or a write, this does nothing; an edit builds the look after its own mark
  // is gone.
  if (busy_ != 0) return;
  // Keeps property calls made while building from starting another build. Setting 0 afterwards is
  // enough, as the count was 0 on entry and Guarded returns even after a host error.
  busy_ = 1;
  // A look that cannot be built now stays dirty and is built again on the next change or at save.
  Guarded(false, WarnOnError("build the comment's look", ""), [&] {
    impl_->BuildAppearance(force);
    return true;
  });
  busy_ = 0;
}

void CPDAnnot::WriteEntriesAsRead(const std::function<void()>& write) {
  // With the mark up, an UpdateAppearance reached from `write` builds nothing, so the look read
  // from the file is not replaced.
  const StBusy busy(busy_);
  write();
}

void CPDAnnot::ForceAppearanceRebuild() {
  // Unlike UpdateAppearance this ignores busy_ and lets a host error through to the caller.
  impl_->SetAppearanceDirty();
  impl_->BuildAppearance(true);
}

ZilObj CPDAnnot::GetAppearanceStream(SXAtom key) {
  const StOptionalFlagsSaver quiet(GetDocument());
  // An appearance that cannot be read is none: the null object, as for a missing one.
  return Guarded(gHost.zil->NewNull(), WarnOnError("read the comment's appearance", ""), [&] {
    const ZilObj dict = gHost.pdModel->AnnotObject(GetAnnotHandle());
    // The object of a deleted annotation is null, and there is nothing to build a look from.
    if (gHost.zil->ObjectType(dict) == kZilNull) return gHost.zil->NewNull();
    const SXAtom ap = keys::kAP.Get();
    // Built on demand, once; if there is still no "AP" the answer is the null object.
    if (!gHost.zil->DictHasKey(dict, ap)) UpdateAppearance(true);
    if (!gHost.zil->DictHasKey(dict, ap)) return gHost.zil->NewNull();
    // The dictionaries read on the way are given back: the host would keep them while the
    // document is open. The form itself is a numbered object.
    ZilObj forms = gHost.zil->DictGet(dict, ap);
    if (!gHost.zil->DictHasKey(forms, key)) {
      // Let go before the rebuild, which may put another dictionary in its place; "AP" is
      // therefore read again below.
      LetGoOfDirect(forms);
      UpdateAppearance(true);
      forms = gHost.zil->DictGet(dict, ap);
    }
    if (!gHost.zil->DictHasKey(forms, key)) {
      LetGoOfDirect(forms);
      return gHost.zil->NewNull();
    }
    ZilObj stream = gHost.zil->DictGet(forms, key);
    // Appearances with states keep one form per state; /AS names the one shown.
    if (gHost.zil->ObjectType(stream) == kZilDict) {
      const ZilObj states = stream;
      const ZilObj state = gHost.zil->DictGet(dict, keys::kAS.Get());
      // With states "On" and "Off" under the key and "AS" naming "Off", the form under "Off" is
      // taken. Without a name in "AS" no state can be chosen.
      stream = gHost.zil->ObjectType(state) == kZilName
                   ? gHost.zil->DictGet(states, gHost.zil->NameValue(state))
                   : gHost.zil->NewNull();
      // Only after the chosen form has been fetched from it.
      LetGoOfDirect(states);
    }
    LetGoOfDirect(forms);
    // Callers get either a stream or the null object; a value of another type is given back here.
    if (gHost.zil->ObjectType(stream) == kZilStream) return stream;
    LetGoOfDirect(stream);
    return gHost.zil->NewNull();
  });
}

// ---- forwarded ----

bool CPDAnnot::HasCaption() { return impl_->HasCaption(); }
// These calls go straight to impl_: no busy mark, no held needs-save bit and no change block, so
// observers hear nothing from this layer.
bool CPDAnnot::GetAuthoringFlag() { return impl_->GetAuthoringFlag(); }
void CPDAnnot::ResetPopupPosition() { impl_->ResetPopupPosition(); }
void CPDAnnot::GetPopupAnchor(FixedPoint& out, bool contained) {
  impl_->GetPopupAnchor(out, contained);
}
void CPDAnnot::NotifyReplyParent() { impl_->NotifyReplyParent(); }
Fixed CPDAnnot::DistanceToPoint(const FixedPoint& point) { return impl_->DistanceToPoint(point); }
ZilObj CPDAnnot::GetContentForm() { return impl_->GetContentForm(); }
ZilObj CPDAnnot::MakeAppearanceForm(const FixedRect& rect, bool flag) {
  return impl_->MakeAppearanceForm(rect, flag);
}
void CPDAnnot::GetRotatedBounds(FixedRect& out, std::int16_t& rotation) {
  impl_->GetRotatedBounds(out, rotation);
}
void CPDAnnot::DrawMoveOutline(CContentStreamWriter& writer, double dx, double dy, double scale) {
  impl_->DrawMoveOutline(writer, dx, dy, scale);
}
void CPDAnnot::DrawRotateOutline(CContentStreamWriter& writer, double degrees, const Fixed* quad) {
  impl_->DrawRotateOutline(writer, degrees, quad);
}

}  // namespace vidadi
