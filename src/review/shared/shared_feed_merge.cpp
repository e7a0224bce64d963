// The shared-review store's reading side: every reviewer's feed merged
// into one table of comment records by page and name, with what is new,
// changed and gone since the records last went into the document.

#include "core/dates/local_time.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"
#include "model/names/pd_annot_name_index.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "review/shared/shared_comment_store.h"
#include "review/shared/shared_store_names.h"
#include "review/workflow/utf8_texts.h"
#include "soap/xml/xml_text.h"
#include "sync/annots/rss_annot_collection.h"
#include "sync/feeds/feed_keys.h"
#include "sync/feeds/feed_values.h"
#include "sync/manager/resource.h"

namespace vidadi {

namespace {

constexpr std::int32_t kAttachmentPollTicks = 120;
constexpr std::int32_t kStateRequest = 2;

/// The review information of a feed ("Extension" : reviewInfo : reviewer).
CAgg* ReviewerOf(CAgg& content) {
  using namespace feed_keys;
  if (content.GetKind() != kAggAtomDict || !content.HasEntryByAtom(kExtension.Get()))
    return nullptr;
  CAgg& extension = content.EntryByAtom(kExtension.Get());
  const std::string info = std::string(kReviewNamespace) + ":reviewInfo";
  const std::string reviewer = std::string(kReviewNamespace) + ":reviewer";
  if (extension.GetKind() != kAggStringDict || !extension.HasEntryByName(info.c_str()))
    return nullptr;
  CAgg& infoValue = extension.EntryByName(info.c_str());
  if (infoValue.GetKind() != kAggStringDict || !infoValue.HasEntryByName(reviewer.c_str()))
    return nullptr;
  CAgg& found = infoValue.EntryByName(reviewer.c_str());
  return found.GetKind() == kAggStringDict ? &found : nullptr;
}

std::string ReviewerField(CAgg& reviewer, const char* local) {
  const std::string key = std::string(kReviewNamespace) + ":" + local;
  if (!reviewer.HasEntryByName(key.c_str())) return {};
  return feeds::Utf8(reviewer.EntryByName(key.c_str()));
}

std::string TextOf(CAgg& record, const char* key) {
  if (!record.HasEntryByName(key)) return {};
  return feeds::Utf8(record.EntryByName(key));
}

std::string CommentName(const AnnotKey& key) {
  return "comment \"" + key.name + "\" on page " + std::to_string(key.page + 1);
}

/// The author of the document's comment with the key, or "" when there is none.
std::string DocumentAuthor(PDDoc doc, const AnnotKey& key) {
  if (!key.hasName) return {};
  CPDAnnotFactory* factory = AnnotFactory();
  if (factory == nullptr) return {};
  // A comment of the document that cannot be read stands in no record's way.
  return Guarded(std::string(), [&] {
    const CTextStringPtr name = TextFromUtf8(key.name);
    const PDAnnot handle =
        CPDAnnotNameIndex::CreateInstance().FindByName(doc, key.page, name.get());
    CPDAnnot* annot = handle == nullptr ? nullptr : factory->FindOrCreateAnnot(key.page, handle);
    if (annot == nullptr) return std::string();
    CAgg author;
    annot->GetProperty(gHost.core->InternAtom("author"), author);
    return feeds::Utf8(author);
  });
}

bool ModDatesDiffer(CAgg& a, CAgg& b) {
  const bool hasA = a.HasEntryByName("modDate"), hasB = b.HasEntryByName("modDate");
  if (!hasA || !hasB) return hasA != hasB;
  CAgg first = a.EntryByName("modDate"), second = b.EntryByName("modDate");
  if (first.GetKind() != kAggDate || second.GetKind() != kAggDate) return false;
  return SecondsBetweenDateTimes(first.AsDateTime(), second.AsDateTime()) != 0;
}

}  // namespace

class CAsyncVidadItore::CAsyncAnnotEnum : public CAnnotEnum {
 public:
  explicit CAsyncAnnotEnum(const std::map<AnnotKey, CAgg>& records)
      : at_(records.begin()), end_(records.end()) {}
  bool Next(CAgg& out) override {
    if (at_ == end_) return false;
    out = at_->second;
    ++at_;
    return true;
  }

 private:
  std::map<AnnotKey, CAgg>::const_iterator at_, end_;
};

std::unique_ptr<CAnnotEnum> CAsyncVidadItore::Enumerate(bool /*fromSync*/) {
  return std::make_unique<CAsyncAnnotEnum>(records_);
}

bool GetReviewerLabel(CAgg& content, CHostText& out) {
  CAgg* reviewer = ReviewerOf(content);
  if (reviewer == nullptr) return false;
  const std::string name = ReviewerField(*reviewer, "displayName");
  if (name.empty()) return false;
  out = CHostText(IDS_SHARED_REVIEW_IDENTITY_COMMENT_AUTHOR);
  out.ReplacePlaceholder("{cFullName}", ReviewText(name));
  out.ReplacePlaceholder("{cEmail}", ReviewText(ReviewerField(*reviewer, "email")));
  return true;
}

void CAsyncVidadItore::NoteReviewerDate(const CAgg& content) {
  CAgg copy = content;
  CHostText label;
  if (!GetReviewerLabel(copy, label)) return;
  CAgg date;
  if (copy.HasEntryByAtom(feed_keys::kModDate.Get()))
    date = copy.EntryByAtom(feed_keys::kModDate.Get());
  if (date.GetKind() == kAggDate) reviewerDates_[ReviewUtf8(label)] = date.AsDateTime();
}

void CAsyncVidadItore::ReadFeedRecords(std::int32_t id, const std::string& url,
                                       CRSSAnnotCollection& into, FeedReading& reading) {
  const ResourceContentUse use(*manager_, id);
  CAgg& content = manager_->GetContent(id);
  NoteReviewerDate(content);
  CHostText label;
  if (CAgg copy = content; GetReviewerLabel(copy, label)) reading.label = ReviewUtf8(label);
  unread_.erase(url);
  unreadUnnamed_.erase(url);
  const std::int32_t n = manager_->GetItemCount(id);
  for (std::int32_t i = 0; i < n; ++i) {
    CAgg item = manager_->GetItemContent(id, i);
    using Kind = CRSSAnnotCollection::ItemKind;
    Kind kind = Kind::kNoComment;
    const std::int32_t failed = CatchHostError([&] { kind = into.ReadItem(item); });
    bool placed = true;
    if (failed == 0 && kind == Kind::kComment) {
      // A comment must say where it is; one that does not is no comment.
      AnnotKey read;
      placed = AnnotKeyOf(into.annots().Back(), read);
      if (!placed) into.annots().Resize(into.annots().size() - 1);
    }
    if (failed == 0 && kind != Kind::kUnknownShape && placed) continue;
    // An item this program cannot read is no deletion: the comment it
    // names keeps its last good copy, and the item is said.
    AnnotKey key;
    const bool named = CRSSAnnotCollection::ItemKey(item, key);
    if (named)
      reading.unread.insert(key);
    else
      reading.unnamed = true;
    const std::string what = named ? CommentName(key) : "item " + std::to_string(i + 1);
    if (named)
      unread_[url].insert(key);
    else
      unreadUnnamed_.insert(url);
    NoteLeftOut(url, what,
                failed != 0 ? "it cannot be read (" + ReasonOfHostError(failed) + ")"
                : !placed   ? "it cannot be read: it gives no page"
                            : "its kind of comment is not one this program knows");
  }
}

std::string CAsyncVidadItore::OtherCarrier(const std::string& url, const AnnotKey& key) const {
  for (const auto& [feed, members] : feedMembers_)
    if (feed != url && members.contains(key)) return feed;
  return {};
}

bool CAsyncVidadItore::Admit(const std::string& url, CAgg& record, const AnnotKey& key,
                             const FeedReading& reading) {
  const std::string author = TextOf(record, "author");
  std::string why;
  const std::int32_t pages = gHost.pdModel->PageCount(doc());
  if (key.page < 0 || key.page >= pages) {
    why = "the document has no page " + std::to_string(key.page + 1);
  } else if (!SignsFeed(url, author, reading.label)) {
    why = "it is signed " + (author.empty() ? std::string("by no one") : "\"" + author + "\"") +
          ", who is not the reviewer of this feed";
  } else if (url == ownFeedURL_) {
    // The user's own comment is the user's, whoever else claims its name.
    if (const std::string other = OtherCarrier(url, key); !other.empty()) {
      feedMembers_[other].erase(key);
      NoteLeftOut(other, CommentName(key), "that comment is yours");
    }
  } else if (const std::string other = OtherCarrier(url, key); !other.empty()) {
    why = "that comment is carried by " + ShownURL(other);
  } else if (const std::string first = carriers_.CarrierOf(key);
             !first.empty() && first != FeedFileNameOf(url)) {
    why = "that comment came first in " + first;
  } else if (const std::string held = DocumentAuthor(doc(), key);
             !held.empty() && !SameReviewer(held, author)) {
    why = "that comment is " + held + "'s";
  }
  if (why.empty()) {
    carriers_.Set(key, FeedFileNameOf(url));
    return true;
  }
  NoteLeftOut(url, CommentName(key), why);
  return false;
}

bool CAsyncVidadItore::SignsFeed(const std::string& url, const std::string& author,
                                 const std::string& label) const {
  if (author.empty()) return false;
  if (url == ownFeedURL_) return SameReviewer(author, user());
  // A reviewer's feed is named for the reviewer's address; a feed named
  // otherwise is known only by the reviewer its own information names.
  const std::string file = FeedFileNameOf(url);
  if (file.find(".at.") != std::string::npos) {
    const std::string address = AddressOfAuthor(author);
    return !address.empty() && OwnFeedName(address) == file;
  }
  return !label.empty() && SameReviewer(author, label);
}

void CAsyncVidadItore::NoteLeftOut(const std::string& url, const std::string& item,
                                   const std::string& reason) {
  Warning warning{"merge the review's comments", item + " of " + ShownURL(url), reason};
  if (!leftOutSaid_.insert(WarningLine(warning)).second) return;
  Warn(warning);
  leftOut_.push_back(std::move(warning));
  for (CObserver* observer : std::vector(observers_)) observer->CommentsLeftOut(doc());
}

void CAsyncVidadItore::LoadFeed(const std::string& url) {
  if (manager_ == nullptr || url.empty()) return;
  const std::int32_t id = manager_->GetId(url, true);
  if (id == -1) return;
  CRSSAnnotCollection collection;
  FeedReading reading;
  ReadFeedRecords(id, url, collection, reading);
  if (collection.annots().empty()) return;
  std::set<AnnotKey>& members = feedMembers_[url];
  for (CAgg& record : collection.annots()) {
    AnnotKey key;
    if (!AnnotKeyOf(record, key) || !Admit(url, record, key, reading)) continue;
    members.insert(key);
    records_[key] = record;
  }
  KeepCarriers();
  std::set<AnnotKey> all;
  for (const auto& [key, record] : records_) all.insert(key);
  DownloadAttachments(collection, all, url);
  TellCommentsChanged();
}

void CAsyncVidadItore::MergeFeed(const std::string& url) {
  if (manager_ == nullptr || url.empty()) return;
  const std::int32_t id = manager_->GetId(url, true);
  if (id == -1) return;
  const bool wasBusy = busy_;
  busy_ = true;
  CRSSAnnotCollection collection;
  FeedReading reading;
  ReadFeedRecords(id, url, collection, reading);
  std::set<AnnotKey>& members = feedMembers_[url];
  std::set<AnnotKey> gone = members;
  std::set<AnnotKey> fresh;
  for (CAgg& record : collection.annots()) {
    AnnotKey key;
    if (!AnnotKeyOf(record, key)) continue;
    // Still in the feed: a version left out keeps the one taken before.
    gone.erase(key);
    if (!Admit(url, record, key, reading)) continue;
    const auto found = records_.find(key);
    if (found == records_.end()) {
      added_.insert(key);
      fresh.insert(key);
      members.insert(key);
      records_[key] = record;
    } else {
      if (ModDatesDiffer(found->second, record)) {
        updated_.insert(key);
        found->second = record;
        fresh.insert(key);
      } else {
        updated_.erase(key);
      }
      members.insert(key);
    }
  }
  for (const AnnotKey& key : reading.unread) gone.erase(key);
  // An unreadable item that names no comment might be any of them.
  if (reading.unnamed) gone.clear();
  for (const AnnotKey& key : gone) {
    if (!records_.contains(key)) {
      added_.erase(key);
      updated_.erase(key);
    } else {
      deleted_.insert(key);
      records_.erase(key);
      members.erase(key);
    }
    // Its reviewer deleted it: the name is free again.
    carriers_.Erase(key);
  }
  KeepCarriers();
  DownloadAttachments(collection, fresh, url);
  busy_ = wasBusy;
  TellCommentsChanged();
}

void CAsyncVidadItore::ForgetFeed(const std::string& url) {
  // The folder can be listed before the reviewer's own feed, just handed
  // over, is written there: its comments stay until the upload is done.
  if (url == ownFeedURL_ && !publishPending_.empty()) return;
  const auto found = feedMembers_.find(url);
  if (found != feedMembers_.end()) {
    for (const AnnotKey& key : found->second) records_.erase(key);
    feedMembers_.erase(found);
  }
  TellCommentsChanged();
}

void CAsyncVidadItore::ReloadFeeds() {
  if (manager_ == nullptr || commentsId_ == -1) return;
  for (const std::int32_t id : manager_->GetAllDependencyIds(commentsId_)) {
    const std::string url = manager_->GetURL(id);
    const std::int32_t type = manager_->GetResourceType(id);
    if (type != kResourceRSS && type != kResourceAtom) {
      // A reviewer's feed that does not parse is said, and left out.
      if (manager_->DependsOn(commentsId_, id, true))
        if (const std::string problem = manager_->GetParseError(id); !problem.empty())
          NoteFeedProblem(url, problem);
      continue;
    }
    ForgetFeed(url);
    LoadFeed(url);
    // Read once it is in the document, as when it arrives while open: the
    // tracker counts only what the document does not hold yet.
    if (suppression_ == 0) manager_->SetReadState(id, true);
  }
}

// ---- attachments on the way in ----

void CAsyncVidadItore::DownloadAttachments(CRSSAnnotCollection& from,
                                           const std::set<AnnotKey>& keys,
                                           const std::string& feedURL) {
  for (const AnnotKey& key : keys) {
    std::string url = from.EnclosureURL(key);
    if (url.empty()) continue;
    // A reviewer who reaches the folder by another way (a share mounted
    // elsewhere) names the file by that way: it is the same file of this
    // review's attachments folder.
    const auto at = url.rfind("/attachments/");
    if (!attachmentsFolder_.empty() && !url.starts_with(attachmentsFolder_) &&
        at != std::string::npos && url.find('/', at + 13) == std::string::npos)
      url = attachmentsFolder_ + url.substr(at + 13);
    attachmentsByURL_[url] = key;
    std::int32_t aid = manager_->GetId(url, true);
    if (aid == -1 && url.starts_with(attachmentsFolder_))
      aid = manager_->AddResource(manager_->GetId(feedURL, true), url, kStateRequest, 0);
    if (aid == -1) continue;
    std::int64_t soFar = 0, size = 0;
    std::int32_t status = 0;
    manager_->GetSyncProgress(aid, soFar, size, status);
    if (size == 0) soFar = 0;
    if (soFar > 0 && soFar == size) {
      ReadAttachment(aid, key);
      continue;
    }
    if (IsSuccessStatus(manager_->GetStatus(aid)) && manager_->IsCached(aid)) {
      // Already fetched: the file is there to read.
      ReadAttachment(aid, key);
      continue;
    }
    if (pendingAttachments_.empty() && !polling_) {
      gHost.verdView->RegisterIdleProc(&PollAttachments, this, kAttachmentPollTicks);
      polling_ = true;
    }
    pendingAttachments_[aid] = key;
  }
}

void CAsyncVidadItore::PollAttachments(void* data) {
  auto* self = static_cast<CAsyncVidadItore*>(data);
  if (self->pendingAttachments_.empty()) {
    gHost.verdView->UnregisterIdleProc(&PollAttachments, self);
    self->polling_ = false;
    return;
  }
  std::map<std::int32_t, AnnotKey> waiting;
  for (const auto& [aid, key] : std::map(self->pendingAttachments_)) {
    const auto found = self->attachmentsByURL_.find(self->manager_->GetURL(aid));
    const AnnotKey current = found == self->attachmentsByURL_.end() ? key : found->second;
    std::int64_t soFar = 0, size = 0;
    std::int32_t status = 0;
    self->manager_->GetSyncProgress(aid, soFar, size, status);
    if (size == 0) soFar = 0;
    if ((soFar > 0 && soFar == size) || IsSuccessStatus(self->manager_->GetStatus(aid)))
      self->ReadAttachment(aid, current);
    else
      waiting[aid] = key;
  }
  self->pendingAttachments_ = std::move(waiting);
}

}  // namespace vidadi
