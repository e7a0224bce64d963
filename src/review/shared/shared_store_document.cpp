// The shared-review store facing the review document: putting merged
// records in, deciding which comments may go, counting unpublished
// changes, the question on close and taking ownership of comments.

#include <algorithm>
#include <optional>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "core/dates/local_time.h"
#include "core/geometry/doc_flags_saver.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/host/user_report.h"
#include "core/host/viewer_doc.h"
#include "core/script/script_calls.h"
#include "core/warnings/warning_channel.h"
#include "model/filter/pd_annot_filter.h"
#include "model/names/pd_annot_name_index.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "review/collab/collab_mgr.h"
#include "review/shared/shared_comment_store.h"
#include "review/shared/shared_store_names.h"
#include "review/workflow/utf8_texts.h"
#include "review/workflow/workflow_info.h"
#include "soap/xml/xml_text.h"
#include "sync/feeds/feed_values.h"
#include "ui/alerts/rich_alert.h"

namespace vidadi {

namespace {

constexpr std::int32_t kLoginNameField = 0;
constexpr std::int32_t kListAllComments = 6;
constexpr std::int32_t kDocumentOrder = 0;

SXAtom A(const char* name) { return gHost.core->InternAtom(name); }

std::string TextEntry(CAgg& record, const char* key) {
  if (!record.HasEntryByName(key)) return {};
  return feeds::Utf8(record.EntryByName(key));
}

bool DatesDiffer(CAgg& a, CAgg& b) {
  if (!a.HasEntryByName("modDate") || !b.HasEntryByName("modDate"))
    return a.HasEntryByName("modDate") != b.HasEntryByName("modDate");
  CAgg first = a.EntryByName("modDate"), second = b.EntryByName("modDate");
  if (first.GetKind() != kAggDate || second.GetKind() != kAggDate) return false;
  return SecondsBetweenDateTimes(first.AsDateTime(), second.AsDateTime()) != 0;
}

/// The comment's place, author and date, without its other properties;
/// false when it cannot be read.
bool SummaryOf(CPDAnnot& annot, CommentRecord& summary) {
  // A comment that cannot be read is skipped by the caller (kept, not counted); the callers
  // ask of every comment at each count, where a warning per comment would flood the log.
  return Guarded(false, [&] {
    summary = SummaryOfComment(annot);
    return true;
  });
}

bool DatesDiffer(const CommentRecord& a, const CommentRecord& b) {
  if (!a.modified || !b.modified) return a.modified.has_value() != b.modified.has_value();
  return ModDateDifference(a, b) != 0;
}

}  // namespace

CAsyncVidadItore::ComparedDocument CAsyncVidadItore::DocumentNow(bool admin) const {
  const CPDAnnotFactory* factory = AnnotFactory();
  return {.changes = factory == nullptr ? 0 : factory->ChangeCount(),
          .pages = gHost.pdModel->PageCount(doc()),
          .admin = admin};
}

bool CAsyncVidadItore::LocalCommentsAt(const std::set<AnnotKey>& keys,
                                       std::vector<LocalComment>& out) {
  CPDAnnotFactory* factory = AnnotFactory();
  if (factory == nullptr) return false;
  for (const AnnotKey& key : keys) {
    if (!key.hasName || key.name.empty()) return false;
    const CTextStringPtr name = TextFromUtf8(key.name);
    const PDAnnot handle =
        CPDAnnotNameIndex::CreateInstance().FindByName(doc(), key.page, name.get());
    if (handle == nullptr) continue;
    CPDAnnot* annot = factory->FindOrCreateAnnot(kFindOnly, handle);
    // One of the file's own comments answers the name: a comment made here
    // under the same name may hide behind it.
    CPDAnnotFilter* filter = AnnotFilter();
    if (annot == nullptr || (filter != nullptr && !filter->Matches(kFilterNew, *annot)))
      return false;
    out.push_back({annot, SummaryOfComment(*annot)});
    const AnnotKey& found = out.back().summary.key;
    if (found.page != key.page || found.name != key.name) return false;
  }
  return true;
}

bool CAsyncVidadItore::Sync(bool publish, bool update) {
  if (!publish && !update) return true;
  const bool admin = IsAdmin();
  // A comparison that fails part-way leaves no picture of the document.
  std::optional<ComparedDocument> last = std::exchange(compared_, std::nullopt);
  const ComparedDocument before = DocumentNow(admin);
  const bool partial = !publish && last && !records_.allChanged() &&
                       last->changes == before.changes && last->pages == before.pages &&
                       last->admin == before.admin;
  std::vector<CommentRecord> stored;
  std::vector<LocalComment> local;
  bool done = false;
  if (partial) {
    std::set<AnnotKey> keys = records_.changedKeys();
    keys.insert(last->undecided.begin(), last->undecided.end());
    if (LocalCommentsAt(keys, local)) {
      for (const AnnotKey& key : keys)
        if (const auto found = records_.find(key); found != records_.end())
          stored.push_back(found->second);
      done = true;
    } else {
      local.clear();
    }
  }
  if (!done) {
    if (!StoredRecords(stored)) return false;
    local = ListLocal();
  }
  lastCompared_ = std::max(stored.size(), local.size());
  // Two comments of one place, or one without a name, cannot be found
  // again by their place: the next comparison compares every comment.
  bool findable = true;
  for (std::size_t i = 0; i < local.size(); ++i) {
    const AnnotKey& key = local[i].summary.key;
    if (!key.hasName || key.name.empty() ||
        (i > 0 && local[i - 1].summary.SamePlace(local[i].summary)))
      findable = false;
  }
  std::vector<AnnotKey> undecided;
  notMade_.clear();
  if (!Reconcile(stored, local, publish, update, admin, &undecided)) return false;
  if (!update) {
    // Nothing was applied: the document is as the last comparison left it.
    compared_ = std::move(last);
    return true;
  }
  records_.MarkTaken();
  if (findable) {
    ComparedDocument now = DocumentNow(admin);
    now.undecided.insert(undecided.begin(), undecided.end());
    now.undecided.insert(notMade_.begin(), notMade_.end());
    compared_ = std::move(now);
  }
  return true;
}

bool CAsyncVidadItore::Complete(std::vector<CommentRecord>& records) {
  const bool wasBusy = busy_;
  busy_ = true;
  for (CommentRecord& record : records) {
    if (!record.placed) continue;
    const auto found = records_.find(record.key);
    if (found == records_.end()) continue;
    record = found->second;
    record.rest.EntryByName("popupOpen") = CAgg(false);
  }
  added_.clear();
  updated_.clear();
  deleted_.clear();
  busy_ = wasBusy;
  return true;
}

void CAsyncVidadItore::CreateVidadi(std::vector<CommentRecord>& records) {
  CPDAnnotFactory* factory = AnnotFactory();
  if (factory == nullptr) return;
  // Records come in page and name order, but a reply can only be linked to
  // a comment that is already there: parents first, then their replies, a
  // generation at a time. Replies wait in an index by the name they answer
  // until every record of that name is placed; a parent elsewhere (already
  // in the document, or gone) holds nothing back.
  std::unordered_map<std::string, std::size_t> unplaced;  // records of each name still to come
  for (const CommentRecord& record : records) ++unplaced[record.name()];
  std::unordered_map<std::string, std::vector<const CommentRecord*>> waitingFor;
  std::vector<const CommentRecord*> ready;
  for (const CommentRecord& record : records) {
    const std::string& parent = record.inReplyTo;
    if (parent.empty() || !unplaced.contains(parent))
      ready.push_back(&record);
    else
      waitingFor[parent].push_back(&record);
  }
  std::unordered_set<const CommentRecord*> placed;
  const auto place = [&](const CommentRecord* record) {
    placed.insert(record);
    CreateOne(*factory, *record);
    const std::string& name = record->name();
    if (--unplaced[name] != 0) return;
    const auto replies = waitingFor.find(name);
    if (replies == waitingFor.end()) return;
    for (const CommentRecord* reply : replies->second) ready.push_back(reply);
    waitingFor.erase(replies);
  };
  for (std::size_t next = 0; next < ready.size(); ++next) place(ready[next]);
  // A loop of replies never becomes ready: its records are placed as they are.
  for (const CommentRecord& record : records)
    if (!placed.contains(&record)) place(&record);
}

void CAsyncVidadItore::CreateOne(CPDAnnotFactory& factory, const CommentRecord& comment) {
  const AnnotKey& key = comment.key;
  if (!comment.placed || !key.hasName) return;
  CAgg record = comment.ToProperties();
  // A record that cannot become a comment leaves the others to come in,
  // and is said.
  const std::int32_t failed = CatchHostError([&] {
    const CTextStringPtr name = TextFromUtf8(key.name);
    const PDAnnot handle =
        CPDAnnotNameIndex::CreateInstance().FindByName(doc(), key.page, name.get());
    CPDAnnot* annot = handle == nullptr ? nullptr : factory.FindOrCreateAnnot(key.page, handle);
    if (annot == nullptr) {
      factory.CreateAnnot(doc(), record, AnnotChange::kQuiet);
      NoteApplied(comment);
      return;
    }
    // A comment in the document that cannot be read fails the record, which is said.
    CAgg props;
    annot->GetProperties(props, false);
    props.EntryByName("page") = CAgg(annot->GetPageIndex());
    if (TextEntry(props, "author") != comment.author) return;
    // The stored version replaces an older one in the document; when it
    // cannot be made, the older one is put back. The version the document
    // was saved with is made again too (the store's own from then on), but
    // that is no change of the document: opening it leaves it unchanged.
    std::optional<StDocFlagsSaver> unchanged;
    if (!DatesDiffer(props, record)) unchanged.emplace(doc(), kPDDocNeedsSave);
    annot->Delete(false);
    const std::int32_t code =
        CatchHostError([&] { factory.CreateAnnot(doc(), record, AnnotChange::kQuiet); });
    if (code != 0) {
      factory.CreateAnnot(doc(), props, AnnotChange::kQuiet);
      Reraise(code);
    }
    NoteApplied(comment);
  });
  if (failed == 0) return;
  notMade_.insert(key);
  const auto carrier = std::find_if(feedMembers_.begin(), feedMembers_.end(),
                                    [&](const auto& feed) { return feed.second.contains(key); });
  NoteLeftOut(carrier == feedMembers_.end() ? commentSource_ : carrier->first,
              "comment \"" + key.name + "\" on page " + std::to_string(key.page + 1),
              "it could not be made in the document (" + ReasonOfHostError(failed) + ")");
}

bool CAsyncVidadItore::IsUnaccounted(const CommentRecord& comment) const {
  if (comment.placed && records_.contains(comment.key)) return false;
  const auto date = reviewerDates_.find(comment.author);
  if (date == reviewerDates_.end()) return true;
  return !comment.modified || *comment.modified == date->second;
}

bool CAsyncVidadItore::MayDeleteAnnot(CPDAnnot& annot) {
  CommentRecord comment;
  if (!SummaryOf(annot, comment)) return false;
  const AnnotKey& key = comment.key;
  // A comment whose item this program could not read is not gone: the
  // document keeps its last good copy.
  for (const auto& [feed, keys] : unread_)
    if (keys.contains(key)) return false;
  const std::string address = AddressOfAuthor(comment.author);
  for (const std::string& feed : unreadUnnamed_)
    if (!address.empty() && FeedFileNameOf(feed) == OwnFeedName(address)) return false;
  return !IsUnaccounted(comment);
}

std::int32_t CAsyncVidadItore::CountUnpublishedChanges() {
  if (unpublished_ != -1) return unpublished_;
  std::int32_t count = 0;
  std::set<AnnotKey> remaining;
  if (const auto own = feedMembers_.find(ownFeedURL_); own != feedMembers_.end())
    remaining = own->second;
  if (CPDAnnotFactory* factory = AnnotFactory()) {
    CPDAnnotFactory::AnnotList annots;
    // Comments that cannot be listed count as unpublished by none; asking fails no close.
    Guarded(false, [&] {
      // Counted in the document's order: sorting them would change no count.
      factory->ListVidadi(doc(), annots, kDocumentOrder, false, kListAllComments);
      return true;
    });
    for (CPDAnnot* annot : annots) {
      CommentRecord comment;
      if (!SummaryOf(*annot, comment)) continue;
      const auto found = records_.find(comment.key);
      if (found == records_.end()) {
        ++count;
      } else if (comment.author == user() && DatesDiffer(comment, found->second)) {
        ++count;
      }
      remaining.erase(comment.key);
    }
  }
  count += static_cast<std::int32_t>(remaining.size());
  // What the server refused last time is still to be published.
  if (count == 0 && !publishFailed_.empty()) count = 1;
  unpublished_ = count;
  return count;
}

namespace {
bool (*gStatusShown)(PDDoc doc) = nullptr;
}  // namespace

void CAsyncVidadItore::SetStatusShownTest(bool (*shown)(PDDoc doc)) { gStatusShown = shown; }

bool CAsyncVidadItore::QueryClose(bool& out) { return AskPublishOnClose(0, out); }

bool CAsyncVidadItore::SaveBeforeClose(VXDoc viewer) const {
  // A document that cannot be saved in place asks where (Save As).
  if ((gHost.pdModel->DocFlags(doc()) & kPDDocRequiresFullSave) != 0)
    return gHost.verdView->SaveDocumentAs(viewer);
  // False when nothing was saved: the host has said why (or the user
  // cancelled), and the document stays open.
  return gHost.verdView->SaveDocument(viewer);
}

bool CAsyncVidadItore::AskPublishOnClose(std::int32_t prompt, bool& out) {
  const std::int32_t n = CountUnpublishedChanges();
  if (n <= 0) return false;
  // A document with no window is not asked: closing it goes on without the question.
  const VXDoc viewer = ViewerDocOf(doc());
  if (viewer == nullptr) return false;
  // Working offline, or without a status bar, there is nothing to offer.
  const bool external = gHost.verdView->IsExternalDoc(viewer);
  if (!external && (gStatusShown == nullptr || !gStatusShown(doc()))) return false;
  const QSHFTObject docObject = gHost.qshft->DocScriptObject(doc());
  if (docObject == nullptr) return false;
  const QSHFTContext engine = gHost.qshft->GetEngine(docObject);
  std::int32_t answer = -1;
  gHost.verdViewUI->BeginAlertScope(viewer);
  // Unanswered, the close goes on as without the question.
  WarnOfHostError("ask whether to publish the comments", DocumentSubject(doc()), [&] {
    QSHFTValue arguments[3] = {
        gHost.qshft->NewObjectValue(engine, docObject),
        gHost.qshft->NewNumberValue(
            engine, (gHost.pdModel->DocFlags(doc()) & kPDDocRequiresFullSave) != 0 ? 1 : 0),
        gHost.qshft->NewNumberValue(engine, prompt)};
    const QSHFTObject list = gHost.qshft->NewArgumentList(engine, arguments, 3);
    const QSHFTValue result = gHost.qshft->NewValue(engine);
    if (CallScriptMethodForDoc(docObject, doc(), "CBSharedReviewCloseDialog", list, result))
      answer = static_cast<std::int32_t>(gHost.qshft->ValueAsNumber(result));
    gHost.qshft->ReleaseValue(result);
    gHost.qshft->ReleaseObject(list);
    for (QSHFTValue value : arguments) gHost.qshft->ReleaseValue(value);
  });
  gHost.verdViewUI->EndAlertScope();
  switch (answer) {
    case 1:
      closeAnswer_ = true;
      if (record() != nullptr) record()->SetInt("draftComments", 0);
      out = true;
      break;
    case 2:
      if (external) return true;
      // The comments stay in the saved document as drafts; a save that
      // fails or is cancelled keeps the document open.
      out = false;
      Guarded(false, ReportToUser, [&] {
        closeAnswer_ = true;
        if (record() != nullptr) record()->SetInt("draftComments", n);
        out = SaveBeforeClose(viewer);
        return true;
      });
      break;
    case 3:
      if (!external) {
        out = false;
        Guarded(false, ReportToUser, [&] {
          out = SaveBeforeClose(viewer);
          return true;
        });
        if (!out) return true;  // not saved: the document stays open, nothing published
      }
      closeAnswer_ = false;
      if (record() != nullptr) record()->SetInt("draftComments", 0);
      if (CVXCollabMgr* collab = CVXCollabMgr::Get())
        collab->SyncSharedStore(doc(), {.publish = true});
      out = true;
      break;
    default:
      out = prompt != 0;
  }
  return true;
}

bool TakeOwnershipOfComments(PDDoc doc, const std::vector<CPDAnnot*>& annots, StringId message) {
  const RichAlertEntry entry{.iconName = "A_TakeOwnership_XL_N.png", .textId = message};
  RichAlertDesc desc;
  desc.titleId = IDS_PRODUCT_NAME_VERDANT;
  desc.entries = &entry;
  desc.entryCount = 1;
  desc.button1Id = IDS_YES;
  desc.button2Id = IDS_NO;
  if (RunFancyAlertDialog(desc) != kRichAlertOk) return false;
  const CHostText label = BuildCommentAuthorLabel(doc);
  CHostText login;
  login.EnsureText();
  WarnOfHostError("take the comments as yours", "the identity's login name",
                  [&] { gHost.verdView->GetIdentityField(kLoginNameField, login.get()); });
  for (CPDAnnot* annot : annots) {
    if (annot == nullptr) continue;
    CAgg author, rich;
    annot->GetProperty(A("author"), author);
    annot->GetProperty(A("richContents"), rich);
    const CHostText was = ReviewText(feeds::Utf8(author));
    CAgg props;
    props.AsAtomDict();
    if (was.Compare(login) != 0) {
      CHostText note(IDS_SHARED_REVIEW_ON_BEHALF_OF);
      note.ReplacePlaceholder("{cUserName}", was);
      CAgg span;
      span.AsAtomDict();
      span.EntryByName("text") = feeds::Utf8Value(ReviewUtf8(note) + " ");
      span.EntryByName("fontStyle") = feeds::Utf8Value("italic");
      CAgg spans;
      spans.AsArray().PushBack(span);
      if (rich.GetKind() == kAggArray)
        for (CAgg& each : rich.AsArray()) spans.AsArray().PushBack(each);
      props.EntryByName("richContents") = spans;
    }
    props.EntryByName("author") = CAgg(label);
    annot->SetProperties(props, AnnotChange::kRecordAndStamp);
  }
  return true;
}

}  // namespace vidadi
