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
#include "review/shared/feed_comment_record.h"
#include "review/shared/plain_name_rule.h"
#include "review/shared/shared_comment_store.h"
#include "review/shared/shared_store_names.h"
#include "review/workflow/utf8_texts.h"
#include "review/workflow/workflow_info.h"
#include "soap/xml/xml_text.h"
#include "sync/annots/rss_annot_collection.h"
#include "sync/feeds/feed_keys.h"
#include "sync/feeds/feed_values.h"
#include "sync/manager/resource.h"

namespace vidadi {

namespace {

constexpr std::int32_t kAttachmentPollTicks = 120;
constexpr std::int32_t kStateRequest = 2;

/// The review information of a feed ("Extension" : reviewInfo).
CAgg* ReviewInfoOf(CAgg& content) {
  using namespace feed_keys;
  if (content.GetKind() != kAggAtomDict || !content.HasEntryByAtom(kExtension.Get()))
    return nullptr;
  CAgg& extension = content.EntryByAtom(kExtension.Get());
  const std::string info = std::string(kReviewNamespace) + ":reviewInfo";
  if (extension.GetKind() != kAggStringDict || !extension.HasEntryByName(info.c_str()))
    return nullptr;
  CAgg& found = extension.EntryByName(info.c_str());
  return found.GetKind() == kAggStringDict ? &found : nullptr;
}

/// The reviewer the review information names (reviewInfo : reviewer).
CAgg* ReviewerOf(CAgg& content) {
  CAgg* info = ReviewInfoOf(content);
  const std::string reviewer = std::string(kReviewNamespace) + ":reviewer";
  if (info == nullptr || !info->HasEntryByName(reviewer.c_str())) return nullptr;
  CAgg& found = info->EntryByName(reviewer.c_str());
  return found.GetKind() == kAggStringDict ? &found : nullptr;
}

/// The record's entry that says its initiator was taken from a feed that
/// named none, until one names the initiator.
constexpr const char* kInitiatorGuessed = "initiatorFromFeed";

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string ReviewerField(CAgg& reviewer, const char* local) {
  const std::string key = std::string(kReviewNamespace) + ":" + local;
  if (!reviewer.HasEntryByName(key.c_str())) return {};
  return feeds::Utf8(reviewer.EntryByName(key.c_str()));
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

bool ModDatesDiffer(const CommentRecord& a, const CommentRecord& b) {
  if (!a.modified || !b.modified) return a.modified.has_value() != b.modified.has_value();
  return ModDateDifference(a, b) != 0;
}

/// The comments a feed's reading gave, as records, in the collection's order.
std::vector<CommentRecord> TakeRecords(CRSSAnnotCollection& collection) {
  std::vector<CommentRecord> records;
  records.reserve(collection.comments().size());
  for (FeedComment& comment : collection.comments())
    records.push_back(RecordOfFeedComment(std::move(comment)));
  return records;
}

/// Whether two items of a feed are the same but for their read marks.
bool SameItem(CAgg& a, CAgg& b) {
  if (a.GetKind() != kAggAtomDict || b.GetKind() != kAggAtomDict) return false;
  const SXAtom read = feed_keys::kIsRead.Get();
  CAggAtomDict& first = a.AsAtomDict();
  CAggAtomDict& second = b.AsAtomDict();
  auto at = first.begin(), other = second.begin();
  for (;;) {
    while (at != first.end() && at->first == read) ++at;
    while (other != second.end() && other->first == read) ++other;
    if (at == first.end() || other == second.end())
      return at == first.end() && other == second.end();
    if (at->first != other->first || !(at->second == other->second)) return false;
    ++at;
    ++other;
  }
}

}  // namespace

class CAsyncVidadItore::CAsyncAnnotEnum : public CAnnotEnum {
 public:
  explicit CAsyncAnnotEnum(const std::map<AnnotKey, CommentRecord>& records)
      : at_(records.begin()), end_(records.end()) {}
  bool Next(CommentRecord& out) override {
    if (at_ == end_) return false;
    out = at_->second;
    ++at_;
    return true;
  }

 private:
  std::map<AnnotKey, CommentRecord>::const_iterator at_, end_;
};

std::unique_ptr<CAnnotEnum> CAsyncVidadItore::Enumerate(bool /*fromSync*/) {
  return std::make_unique<CAsyncAnnotEnum>(records_.all());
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

void CAsyncVidadItore::NoteReviewerDate(CAgg& content) {
  // Read in place: a copy of the feed would copy every item.
  CHostText label;
  if (!GetReviewerLabel(content, label)) return;
  if (!content.HasEntryByAtom(feed_keys::kModDate.Get())) return;
  CAgg& date = content.EntryByAtom(feed_keys::kModDate.Get());
  if (date.GetKind() == kAggDate) reviewerDates_[ReviewUtf8(label)] = date.AsDateTime();
}

void CAsyncVidadItore::LearnInitiator(CAgg& content, const std::string& url) {
  CWorkflowInfo* info = record();
  if (info == nullptr || url == ownFeedURL_ || info->GetDirection() == 0) return;
  const bool guessed = info->GetBool(kInitiatorGuessed, false);
  const std::string from = info->GetString("from").value_or("");
  if (!from.empty() && !guessed) return;
  CAgg* review = ReviewInfoOf(content);
  if (review == nullptr) return;
  // A feed names the initiator its writer knows (the initiator's own names
  // herself); a feed that names none may be an older initiator's, and its
  // reviewer is taken until one does.
  if (const std::string named = ReviewerField(*review, "initiator"); !named.empty()) {
    if (Lower(named) == Lower(email_)) return;
    info->SetString("from", named, true);
    info->SetBool(kInitiatorGuessed, false, true);
    return;
  }
  CAgg* reviewer = ReviewerOf(content);
  const std::string email = reviewer == nullptr ? std::string() : ReviewerField(*reviewer, "email");
  if (!from.empty() || email.empty() || Lower(email) == Lower(email_)) return;
  info->SetString("from", email, true);
  info->SetBool(kInitiatorGuessed, true, true);
}

std::string CAsyncVidadItore::InitiatorToPublish() {
  CWorkflowInfo* info = record();
  if (info == nullptr) return {};
  // Naming herself, the initiator tells joiners who came before her first
  // feed: they may have taken a fellow reviewer for her until then.
  if (info->GetDirection() == 0) return email_;
  // A guess goes out as no one's word: it would spread as certain.
  if (info->GetBool(kInitiatorGuessed, false)) return {};
  return info->GetString("from").value_or("");
}

void CAsyncVidadItore::ReadFeedRecords(std::int32_t id, const std::string& url,
                                       CRSSAnnotCollection& into, FeedReading& reading,
                                       MergedItems* last) {
  const ResourceContentUse use(*manager_, id);
  CAgg& content = manager_->GetContent(id);
  NoteReviewerDate(content);
  LearnInitiator(content, url);
  CHostText label;
  if (GetReviewerLabel(content, label)) reading.label = ReviewUtf8(label);
  unread_.erase(url);
  unreadUnnamed_.erase(url);
  const std::int32_t n = manager_->GetItemCount(id);
  const std::set<AnnotKey>& members = feedMembers_[url];
  for (std::int32_t i = 0; i < n; ++i) {
    CAgg& shown = manager_->GetItemContent(id, i);
    const std::string guid =
        shown.GetKind() == kAggAtomDict ? feeds::TextAt(shown, feed_keys::kGuid) : std::string();
    if (last != nullptr && !guid.empty()) {
      const auto before = last->find(guid);
      if (before != last->end() && members.contains(before->second.key) &&
          records_.contains(before->second.key) && SameItem(before->second.item, shown)) {
        reading.same.emplace_back(guid, before->second.key);
        continue;
      }
    }
    CAgg item = shown;
    using Kind = CRSSAnnotCollection::ItemKind;
    Kind kind = Kind::kNoComment;
    const std::int32_t failed = CatchHostError([&] { kind = into.ReadItem(item); });
    bool placed = true;
    if (failed == 0 && kind == Kind::kComment) {
      // A comment must say where it is; one that does not is no comment.
      std::vector<FeedComment>& read = into.comments();
      placed = read.back().placed;
      if (!placed) read.pop_back();
      if (placed && !guid.empty()) reading.read[read.size() - 1] = {guid, std::move(item)};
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

std::string CAsyncVidadItore::ClashOf(const std::string& url, const CommentRecord& record,
                                      const FeedReading& reading) const {
  const AnnotKey& key = record.key;
  const std::string& author = record.author;
  if (!key.hasName || !SignsFeed(url, author, reading.label)) return {};
  if (const std::string other = OtherCarrier(url, key); !other.empty())
    return "that name is carried by " + ShownURL(other) + " too";
  if (const std::string first = carriers_.CarrierOf(key);
      !first.empty() && first != FeedFileNameOf(url))
    return "that name came first in " + first;
  if (const std::string held = DocumentAuthor(doc(), key);
      !held.empty() && !SameReviewer(held, author))
    return "that name is of " + held + "'s comment";
  return {};
}

std::string CAsyncVidadItore::LocalNameFor(const AnnotKey& key, const std::string& url) const {
  std::string stem = FeedFileNameOf(url);
  if (stem.ends_with(".xml")) stem.resize(stem.size() - 4);
  const std::string base = key.name + "@" + stem;
  std::string name = base;
  const auto taken = [&](const std::string& candidate) {
    AnnotKey other = key;
    other.name = candidate;
    return records_.contains(other) || !DocumentAuthor(doc(), other).empty();
  };
  for (int n = 2; taken(name); ++n) name = base + "-" + std::to_string(n);
  return name;
}

std::string CAsyncVidadItore::InitiatorFeed() const {
  CWorkflowInfo* info = record();
  if (info == nullptr || info->GetBool(kInitiatorGuessed, false)) return {};
  const std::string from = info->GetString("from").value_or("");
  const std::string address = from.find('<') != std::string::npos ? AddressOfAuthor(from) : from;
  return address.empty() ? std::string() : OwnFeedName(address);
}

bool CAsyncVidadItore::GiveNameTo(const std::string& url, const AnnotKey& key) {
  // The feed that carries the name, or that did until it gave way to this
  // one for another name.
  std::string other = OtherCarrier(url, key);
  const std::string first = carriers_.CarrierOf(key);
  for (const auto& [waiting, added] : giveWay_)
    if (other.empty() && !first.empty() && FeedFileNameOf(waiting) == first) other = waiting;
  // Only a clash between two feeds this user meets for the first time is
  // decided so: a comment in the document already keeps its name.
  if (other.empty() || other == ownFeedURL_ || !DocumentAuthor(doc(), key).empty()) return false;
  const std::string file = FeedFileNameOf(url), otherFile = FeedFileNameOf(other);
  if ((!first.empty() && first != otherFile) || !carriers_.LocalNameOf(otherFile, key).empty() ||
      !KeepsPlainName(file, otherFile, InitiatorFeed()))
    return false;
  const std::string local = LocalNameFor(key, other);
  NoteKeptApart(other, CommentName(key), "that name is carried by " + ShownURL(url) + " too",
                local);
  // The other feed is read again once this one is in: its comment under the
  // local name, its replies and states following it.
  if (!giveWay_.contains(other)) {
    bool added = false;
    for (const AnnotKey& member : feedMembers_[other]) added = added || added_.contains(member);
    giveWay_[other] = added;
    ForgetFeed(other);
  }
  carriers_.Erase(key);
  carriers_.SetLocalName(otherFile, key, local);
  return true;
}

void CAsyncVidadItore::ReadGivenWayAgain() {
  while (!giveWay_.empty()) {
    const auto [url, added] = *giveWay_.begin();
    giveWay_.erase(giveWay_.begin());
    LoadFeed(url);
    // What was new to the user before is new under its new names too.
    if (added)
      for (const AnnotKey& member : feedMembers_[url])
        if (DocumentAuthor(doc(), member).empty()) added_.insert(member);
  }
}

void CAsyncVidadItore::MoveAttachmentsToLocalNames(const std::string& url,
                                                   CRSSAnnotCollection& collection) {
  if (url == ownFeedURL_) return;
  const std::string file = FeedFileNameOf(url);
  std::map<AnnotKey, CAgg>& enclosures = collection.enclosures();
  std::map<AnnotKey, CAgg> moved;
  for (auto at = enclosures.begin(); at != enclosures.end();) {
    AnnotKey key = at->first;
    key.name = carriers_.LocalNameOf(file, at->first);
    if (key.name.empty()) {
      ++at;
      continue;
    }
    moved[key] = std::move(at->second);
    at = enclosures.erase(at);
  }
  enclosures.merge(moved);
}

void CAsyncVidadItore::TakeClashesUnderLocalNames(const std::string& url,
                                                  std::vector<CommentRecord>& incoming,
                                                  FeedReading& reading) {
  // The user's own comments are the user's whoever claims their names.
  if (url == ownFeedURL_) return;
  const std::string file = FeedFileNameOf(url);
  const bool firstReading = !carriers_.Knows(file);
  std::map<std::string, std::string> renamed;  // the feed's names -> local names
  for (const CommentRecord& record : incoming) {
    const AnnotKey& key = record.key;
    if (!record.placed || !key.hasName) continue;
    std::string local = carriers_.LocalNameOf(file, key);
    if (local.empty() && firstReading) {
      // Read before, the feed took the name up later: that is left out.
      const std::string clash = ClashOf(url, record, reading);
      if (clash.empty() || GiveNameTo(url, key)) continue;
      local = LocalNameFor(key, url);
      carriers_.SetLocalName(file, key, local);
      NoteKeptApart(url, CommentName(key), clash, local);
    }
    if (!local.empty()) renamed[key.name] = local;
  }
  // A feed not fetched yet reads as one without items: it is read once its
  // items are there.
  if (firstReading && (!incoming.empty() || !reading.unread.empty() || reading.unnamed))
    carriers_.NoteRead(file);
  if (renamed.empty()) return;
  for (CommentRecord& record : incoming) {
    for (std::string* field : {&record.key.name, &record.inReplyTo}) {
      const auto local = field->empty() ? renamed.end() : renamed.find(*field);
      if (local != renamed.end()) *field = local->second;
    }
  }
  std::set<AnnotKey> unread;
  for (AnnotKey key : reading.unread) {
    if (const auto local = renamed.find(key.name); local != renamed.end()) key.name = local->second;
    unread.insert(key);
  }
  reading.unread = std::move(unread);
}

bool CAsyncVidadItore::Admit(const std::string& url, const CommentRecord& record,
                             const FeedReading& reading) {
  const AnnotKey& key = record.key;
  const std::string& author = record.author;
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

void CAsyncVidadItore::NoteKeptApart(const std::string& url, const std::string& item,
                                     const std::string& reason, const std::string& localName) {
  Warning warning{"merge the review's comments", item + " of " + ShownURL(url),
                  reason + "; it is kept under the name \"" + localName + "\""};
  if (!leftOutSaid_.insert(WarningLine(warning)).second) return;
  Warn(warning);
  warning.reason = reason;
  keptApart_.push_back(KeptApart{std::move(warning), localName});
  for (CObserver* observer : std::vector(observers_)) observer->CommentsLeftOut(doc());
}

void CAsyncVidadItore::LoadFeed(const std::string& url) {
  if (manager_ == nullptr || url.empty()) return;
  const std::int32_t id = manager_->GetId(url, true);
  if (id == -1) return;
  CRSSAnnotCollection collection;
  FeedReading reading;
  ReadFeedRecords(id, url, collection, reading);
  std::vector<CommentRecord> incoming = TakeRecords(collection);
  TakeClashesUnderLocalNames(url, incoming, reading);
  MoveAttachmentsToLocalNames(url, collection);
  if (incoming.empty()) {
    KeepCarriers();
    return;
  }
  std::set<AnnotKey>& members = feedMembers_[url];
  std::set<AnnotKey> admitted;
  for (const CommentRecord& record : incoming) {
    if (!record.placed || !Admit(url, record, reading)) continue;
    members.insert(record.key);
    admitted.insert(record.key);
    records_.Put(record.key, record);
  }
  if (url != ownFeedURL_) {
    MergedFeed& merged = merged_[url];
    merged.serial = manager_->GetContentSerial(id);
    merged.whole = reading.unread.empty() && !reading.unnamed && admitted.size() == incoming.size();
    merged.items = TakenItems(incoming, reading, admitted);
  }
  KeepCarriers();
  std::set<AnnotKey> all;
  for (const auto& [key, record] : records_) all.insert(key);
  DownloadAttachments(collection, all, url);
  ReadGivenWayAgain();
  TellCommentsChanged();
}

void CAsyncVidadItore::MergeFeed(const std::string& url) {
  if (manager_ == nullptr || url.empty()) return;
  const std::int32_t id = manager_->GetId(url, true);
  if (id == -1) return;
  const ResourceContentUse use(*manager_, id);
  const bool own = url == ownFeedURL_;
  const std::uint64_t serial = manager_->GetContentSerial(id);
  if (const auto before = merged_.find(url); !own && before != merged_.end() &&
                                             before->second.whole && serial != 0 &&
                                             before->second.serial == serial) {
    // Not modified since its last merge, which took everything in: its
    // comments are as the records hold them, and observers hear only of a
    // count that changed.
    const std::size_t updated = updated_.size();
    for (const AnnotKey& key : feedMembers_[url]) updated_.erase(key);
    if (updated_.size() != updated) TellCommentsChanged();
    return;
  }
  const bool wasBusy = busy_;
  busy_ = true;
  CRSSAnnotCollection collection;
  FeedReading reading;
  // Another reviewer's items that are as the last merge took them are not
  // read again; the user's own feed is read whole (publishing changes the
  // records it gave).
  MergedItems last = own ? MergedItems() : std::move(merged_[url].items);
  merged_.erase(url);
  ReadFeedRecords(id, url, collection, reading, own ? nullptr : &last);
  std::vector<CommentRecord> incoming = TakeRecords(collection);
  TakeClashesUnderLocalNames(url, incoming, reading);
  MoveAttachmentsToLocalNames(url, collection);
  std::set<AnnotKey>& members = feedMembers_[url];
  std::set<AnnotKey> gone = members;
  std::set<AnnotKey> fresh;
  std::set<AnnotKey> admitted;
  MergedItems kept;
  for (const auto& [guid, key] : reading.same) {
    // As the records hold it: the same as before, not changed.
    gone.erase(key);
    updated_.erase(key);
    admitted.insert(key);
    kept[guid] = std::move(last[guid]);
  }
  for (const CommentRecord& record : incoming) {
    if (!record.placed) continue;
    const AnnotKey& key = record.key;
    // Still in the feed: a version left out keeps the one taken before.
    gone.erase(key);
    if (!Admit(url, record, reading)) continue;
    admitted.insert(key);
    const auto found = records_.find(key);
    if (found == records_.end()) {
      added_.insert(key);
      fresh.insert(key);
      members.insert(key);
      records_.Put(key, record);
    } else {
      if (ModDatesDiffer(found->second, record)) {
        updated_.insert(key);
        records_.Put(key, record);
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
      records_.Erase(key);
      members.erase(key);
    }
    // Its reviewer deleted it: the name is free again.
    carriers_.Erase(key);
    admitted.erase(key);
  }
  if (!own) {
    MergedFeed& merged = merged_[url];
    merged.serial = serial;
    merged.whole = reading.unread.empty() && !reading.unnamed &&
                   admitted.size() == incoming.size() + reading.same.size();
    merged.items = TakenItems(incoming, reading, admitted);
    merged.items.merge(kept);
  }
  KeepCarriers();
  DownloadAttachments(collection, fresh, url);
  ReadGivenWayAgain();
  busy_ = wasBusy;
  TellCommentsChanged();
}

CAsyncVidadItore::MergedItems CAsyncVidadItore::TakenItems(
    const std::vector<CommentRecord>& incoming, FeedReading& reading,
    const std::set<AnnotKey>& admitted) {
  MergedItems taken;
  for (auto& [index, item] : reading.read) {
    if (index >= incoming.size() || !incoming[index].placed ||
        !admitted.contains(incoming[index].key))
      continue;
    taken[item.first] = MergedItem{std::move(item.second), incoming[index].key};
  }
  return taken;
}

void CAsyncVidadItore::ForgetFeed(const std::string& url) {
  // The folder can be listed before the reviewer's own feed, just handed
  // over, is written there: its comments stay until the upload is done.
  if (url == ownFeedURL_ && !publishPending_.empty()) return;
  merged_.erase(url);
  const auto found = feedMembers_.find(url);
  if (found != feedMembers_.end()) {
    for (const AnnotKey& key : found->second) records_.Erase(key);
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
