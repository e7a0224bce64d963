// The shared-review store's writing side: the user's comments published as
// the user's feed, with one attachment file per comment that carries a
// stream, and the attachment files read back into the document.

#include <chrono>
#include <set>
#include <thread>

#include "core/dates/local_time.h"
#include "core/geometry/doc_flags_saver.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"
#include "model/names/pd_annot_name_index.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "review/collab/collab_mgr.h"
#include "review/shared/attachment_bytes.h"
#include "review/shared/feed_comment_record.h"
#include "review/shared/shared_comment_store.h"
#include "review/shared/shared_store_names.h"
#include "review/workflow/utf8_texts.h"
#include "review/workflow/workflow_info.h"
#include "soap/xml/xml_text.h"
#include "sync/annots/rss_annot_collection.h"
#include "sync/feeds/feed_keys.h"
#include "sync/feeds/feed_values.h"
#include "sync/filesys/resource_content_file.h"

namespace vidadi {

namespace {

constexpr std::int32_t kDefaultFeedTTL = 120;
constexpr std::int32_t kFieldOrganisation = 2;
constexpr std::int32_t kFieldEmail = 3;
constexpr std::int32_t kFieldFullName = 1;
constexpr std::int32_t kFieldTitle = 5;
constexpr std::int32_t kStatusWriteFailed = 500;

SXAtom A(const char* name) { return gHost.core->InternAtom(name); }

std::string Field(std::int32_t field) {
  CHostText text;
  text.EnsureText();
  WarnOfHostError("publish the comments", "the identity's field " + std::to_string(field),
                  [&] { gHost.verdView->GetIdentityField(field, text.get()); });
  return ReviewUtf8(text);
}

std::string TextEntry(const CAgg& record, const char* key) {
  CAgg copy = record;
  if (!copy.HasEntryByName(key)) return {};
  return feeds::Utf8(copy.EntryByName(key));
}

/// The record property that holds a comment's stream, or null.
const char* StreamProperty(const CommentRecord& record) {
  if (record.subtype == A("Stamp"))
    return TextEntry(record.rest, "AP").starts_with("#") ? "APZilObj" : nullptr;
  if (record.subtype == A("FileAttachment")) return "FSZilObj";
  if (record.subtype == A("Sound")) return "SZilObj";
  return nullptr;
}

/// The verbose form of a text element of the review namespace.
void PutText(CAgg& into, const char* local, const std::string& text) {
  const std::string key = std::string(kReviewNamespace) + ":" + local;
  into.EntryByName(key.c_str()).EntryByName("value") = feeds::Utf8Value(text);
}

CHostText HostText(const std::string& utf8) { return ReviewText(utf8); }

/// How long a publish waits to hear whether its feed reached the server;
/// a slower server takes it in the background.
constexpr auto kUploadWait = std::chrono::seconds(4);
constexpr auto kUploadPoll = std::chrono::milliseconds(20);

/// Names, by their items' guids, the comments this publish takes out of the
/// user's feed: the synchronizer reads the server's copy before writing and
/// keeps every comment of it that the feed neither has nor names here (one
/// published from another copy of the program).
void PutRemoved(CAgg& feed, const std::set<AnnotKey>& removed) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string guids;
  for (const AnnotKey& key : removed) {
    if (!guids.empty()) guids += ' ';
    for (const char c : std::to_string(key.page) + "-" + key.name) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte <= ' ' || c == '%' || byte >= 0x7f) {
        guids += '%';
        guids += kHex[byte >> 4];
        guids += kHex[byte & 15];
      } else {
        guids += c;
      }
    }
  }
  CAgg& extension = feed.EntryByAtom(feed_keys::kVerboseExtension.Get());
  extension.AsStringDict();
  PutText(extension, "removed", guids);
}

/// The annotation of the document with the record's page and name, or null.
CPDAnnot* FindAnnot(PDDoc doc, const AnnotKey& key) {
  if (!key.hasName) return nullptr;
  const CTextStringPtr name = TextFromUtf8(key.name);
  const PDAnnot handle = CPDAnnotNameIndex::CreateInstance().FindByName(doc, key.page, name.get());
  CPDAnnotFactory* factory = AnnotFactory();
  if (factory == nullptr || handle == nullptr) return nullptr;
  return factory->FindOrCreateAnnot(key.page, handle);
}

}  // namespace

bool HasAttachmentStream(const CommentRecord& record) { return StreamProperty(record) != nullptr; }

bool CAsyncVidadItore::WriteAttachment(std::int32_t feedId, const CommentRecord& record,
                                       CAgg& info) {
  info = CAgg();
  const char* property = StreamProperty(record);
  const AnnotKey& key = record.key;
  if (property == nullptr || !record.placed || attachmentsFolder_.empty()) return false;
  const std::string url = attachmentsFolder_ + AttachmentFileName(key.page, key.name);
  std::string bytes;
  const std::int32_t code = CatchHostError([&] {
    CAgg copy = record.rest;
    CAgg object;
    if (copy.HasEntryByName(property)) object = copy.EntryByName(property);
    if (object.GetKind() != kAggZilObj)
      if (CPDAnnot* annot = FindAnnot(doc(), key)) annot->GetProperty(A(property), object);
    if (object.GetKind() != kAggZilObj && object.GetKind() != kAggZilShadow) return;
    const ZilObj zil = object.AsZilObj(gHost.pdModel->ZilDocOfDoc(doc()));
    if (gHost.zil->ObjectType(zil) == 0) return;
    bytes = SerializeObjectToBytes(zil);
  });
  if (code != 0)
    Warn({"publish the comments",
          "comment \"" + key.name + "\" on page " + std::to_string(key.page + 1),
          "its attachment file could not be made (" + ReasonOfHostError(code) +
              "); the comment is published without it"});
  if (code != 0 || bytes.empty()) return false;  // published without it
  const std::int32_t id = manager_->AddResource(feedId, url, 0, 0);
  if (id == -1) return false;
  // A file whose bytes did not change is not sent again.
  std::string stored, why;
  if (FetchResourceContent(id, stored, why) != ContentFetch::kRead || stored != bytes) {
    CResourceManager* manager = manager_;
    const ScopedContentStored told([manager](std::int32_t written, std::int32_t state) {
      manager->SetState(written, state);
      manager->SyncResources(written, false);
    });
    if (!StoreResourceContent(id, bytes, why)) return false;
    publishPending_[id] = Entry{id, 0, 0};
  }
  info.AsAtomDict();
  info.EntryByName("URL") =
      feeds::Utf8Value(manager_->GetURL(id).empty() ? url : manager_->GetURL(id));
  info.EntryByName("ContentType") = feeds::Utf8Value("application/octet");
  info.EntryByName("ContentLength") = CAgg(static_cast<std::int32_t>(bytes.size()));
  return true;
}

bool CAsyncVidadItore::KeptAttachment(std::int32_t /*feedId*/, const AnnotKey& key, CAgg& info) {
  if (attachmentsFolder_.empty()) return false;
  const std::string url = attachmentsFolder_ + AttachmentFileName(key.page, key.name);
  const std::int32_t id = manager_->GetId(url, true);
  if (id == -1) return false;
  std::string stored, why;
  if (FetchResourceContent(id, stored, why) != ContentFetch::kRead || stored.empty()) return false;
  info = CAgg();
  info.AsAtomDict();
  info.EntryByName("URL") = feeds::Utf8Value(url);
  info.EntryByName("ContentType") = feeds::Utf8Value("application/octet");
  info.EntryByName("ContentLength") = CAgg(static_cast<std::int32_t>(stored.size()));
  return true;
}

void CAsyncVidadItore::ReadAttachment(std::int32_t id, const AnnotKey& key) {
  // A record that is gone (its comment deleted meanwhile) is not made again.
  const auto found = records_.find(key);
  if (found == records_.end() || id == -1) return;
  const char* property = StreamProperty(found->second);
  if (property == nullptr) return;
  std::string bytes, why;
  if (FetchResourceContent(id, bytes, why) != ContentFetch::kRead || bytes.empty()) return;
  CommentRecord& record = *records_.Change(key);
  // The file is another reviewer's (or the user's own from another copy),
  // as the comment it completes is: no change of the user's here, so the
  // document's changed mark stays as it was, as it does when the comment
  // itself is applied.
  const StDocFlagsSaver unchanged(doc(), kPDDocNeedsSave);
  // A file that cannot be read leaves the comment as it was, and is said.
  WarnOfHostError("take in a comment's attachment file",
                  "comment \"" + key.name + "\" on page " + std::to_string(key.page + 1) +
                      " from " + ShownURL(manager_->GetURL(id)),
                  [&] {
                    const ZilObj object =
                        DeserializeObjectFromBytes(bytes, gHost.pdModel->ZilDocOfDoc(doc()));
                    record.rest.EntryByName(property) = CAgg(object);
                    CPDAnnot* annot = FindAnnot(doc(), key);
                    if (annot == nullptr) return;
                    if (std::string(property) == "APZilObj") {
                      CAgg props;
                      props.AsAtomDict();
                      props.EntryByName(property) = CAgg(object);
                      props.EntryByName("AP") = record.rest.EntryByName("AP");
                      annot->SetProperties(props, AnnotChange::kQuiet);
                      annot->UpdateAppearance(true);
                    } else {
                      annot->SetProperty(A(property), CAgg(object), AnnotChange::kQuiet);
                    }
                  });
}

bool CAsyncVidadItore::BuildOwnFeed(CRSSAnnotCollection& collection, CAgg& feed) {
  using namespace feed_keys;
  feed = CAgg();
  feed.AsAtomDict();
  const std::string docName = record()->GetDocName();
  CHostText title(IDS_RSS_COLLAB_TITLE);
  title.ReplacePlaceholder("{COLLAB_DOC}", HostText(docName));
  title.ReplacePlaceholder("{COLLAB_USER}", HostText(email_));
  feeds::SetText(feed, kTitle, ReviewUtf8(title));
  const std::int32_t ttl = gHost.verdView->GetPrefInt("Tracker", "DefaultFeedTTL", kDefaultFeedTTL);
  feed.EntryByAtom(kTTL.Get()) = CAgg(ttl > 0 ? ttl : kDefaultFeedTTL);
  feeds::SetText(feed, kLink, "verdant:Review?reviewID=" + record()->GetIDString());
  CAgg& extension = feed.EntryByAtom(kVerboseExtension.Get());
  extension.AsStringDict();
  const std::string infoKey = std::string(kReviewNamespace) + ":reviewInfo";
  CAgg& info = extension.EntryByName(infoKey.c_str()).EntryByName("value");
  info.AsStringDict();
  PutText(info, "reviewID", record()->GetIDString());
  if (const std::string initiator = InitiatorToPublish(); !initiator.empty())
    PutText(info, "initiator", initiator);
  const std::string reviewerKey = std::string(kReviewNamespace) + ":reviewer";
  CAgg& reviewer = info.EntryByName(reviewerKey.c_str()).EntryByName("value");
  reviewer.AsStringDict();
  PutText(reviewer, "email", Field(kFieldEmail));
  PutText(reviewer, "corporation", Field(kFieldOrganisation));
  PutText(reviewer, "title", Field(kFieldTitle));
  PutText(reviewer, "displayName", Field(kFieldFullName));
  CVXCollabMgr* collab = CVXCollabMgr::Get();
  PutText(reviewer, "isAdmin",
          collab != nullptr && collab->HasAdminPrivileges(doc()) ? "true" : "false");
  if (const auto dead = record()->GetDate("deadDate")) {
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", dead->year, dead->month,
                  dead->day, dead->hour, dead->minute, dead->second);
    PutText(reviewer, "deadline", text);
  }
  CHostText description(IDS_RSS_COLLAB_DESCRIPTION);
  description.ReplacePlaceholder("{COLLAB_DOC}", HostText(docName));
  description.ReplacePlaceholder("{COLLAB_USER}", HostText(email_));
  feeds::SetText(feed, kDescription, ReviewUtf8(description));
  DateTimeRec now{};
  DateTimeFromSeconds(now, 0);
  feed.EntryByAtom(kModDate.Get()) = CAgg(now);
  CAgg& items = feed.EntryByAtom(kItems.Get());
  items.AsArray();
  return collection.WriteItems(items.AsArray());
}

bool CAsyncVidadItore::Update(const std::vector<DeletedComment>& deleted,
                              std::vector<CommentRecord>& added,
                              std::vector<CommentRecord>& changed) {
  if (email_.empty() && record() != nullptr) {
    // The user's feed is named for the address: without one nothing was bound.
    lastPublishError_ =
        "your identity has no e-mail address, under which a shared review publishes your "
        "comments; enter one in the identity dialog and open the review again";
    Warn({"publish the comments", record()->GetIDString(), lastPublishError_});
    return false;
  }
  std::int32_t feedId = -1;
  return HandOverOwnFeed(deleted, added, changed, feedId) && AwaitOwnFeedUpload(feedId);
}

bool CAsyncVidadItore::HandOverOwnFeed(const std::vector<DeletedComment>& deleted,
                                       std::vector<CommentRecord>& added,
                                       std::vector<CommentRecord>& changed, std::int32_t& feedId) {
  if (record() == nullptr || manager_ == nullptr || commentsId_ == -1 || ownFeedURL_.empty()) {
    lastPublishError_ = "this review has no comment folder the synchronizer can reach";
    return false;
  }
  // A share whose mount went away is mounted again; when it cannot be, the
  // comments stay unpublished in the document for the next publish.
  if (std::int32_t reached = 200;
      !ReachShareFolder(MountPolicy::kStored, reached, lastPublishError_)) {
    lastPublishFailure_ = reached;
    publishStatus_ = kSharedStoreFailed;
    return false;
  }
  const bool wasBusy = busy_;
  busy_ = true;
  struct Restore {
    bool& flag;
    bool value;
    ~Restore() { flag = value; }
  } restore{busy_, wasBusy};

  // The tables change only once the feed is written: until then the
  // publish's own records lie over the table's.
  std::map<AnnotKey, CommentRecord> put;
  std::set<AnnotKey> erased;
  const auto recordOf = [&](const AnnotKey& key) -> const CommentRecord* {
    if (const auto over = put.find(key); over != put.end()) return &over->second;
    if (erased.contains(key)) return nullptr;
    const auto found = records_.find(key);
    return found == records_.end() ? nullptr : &found->second;
  };
  std::set<AnnotKey> members = feedMembers_[ownFeedURL_];
  std::set<AnnotKey> removed = removedSinceUpload_;
  // The user's feed carries the user's comments alone: another author's
  // comment is that author's feed's to publish.
  const CVXCollabMgr* manager = CVXCollabMgr::Get();
  const bool admin = manager != nullptr && manager->HasAdminPrivileges(doc());
  const auto own = [&](const CommentRecord& record) {
    return admin || SameReviewer(record.author, user());
  };
  for (std::vector<CommentRecord>* list : {&added, &changed})
    for (const CommentRecord& record : *list) {
      if (!record.placed) continue;
      const AnnotKey& key = record.key;
      if (!own(record)) {
        Warn({"publish the comments",
              "comment \"" + key.name + "\" on page " + std::to_string(key.page + 1),
              "it is " + record.author + "'s, not yours: it stays out of your feed"});
        continue;
      }
      put[key] = record;
      erased.erase(key);
      members.insert(key);
    }
  for (const DeletedComment& gone : deleted) {
    const AnnotKey key{gone.page, true, gone.name};
    put.erase(key);
    erased.insert(key);
    members.erase(key);
    removed.insert(key);
  }
  if (!manager_->EnsureConnected()) {
    lastPublishError_ = "the synchronizer cannot be reached";
    return false;
  }
  feedId = manager_->AddResource(commentsId_, ownFeedURL_, 0, 0);
  if (feedId == -1) {
    lastPublishError_ = "the synchronizer did not take " + ownFeedURL_;
    return false;
  }
  publishPending_.clear();
  publishSucceeded_.clear();
  publishFailed_.clear();
  // Only the comments that changed write their attachment files again;
  // an unchanged one keeps the file it has on the server.
  std::set<AnnotKey> touched;
  for (std::vector<CommentRecord>* list : {&added, &changed})
    for (const CommentRecord& record : *list)
      if (record.placed) touched.insert(record.key);
  CRSSAnnotCollection collection;
  for (const AnnotKey& key : members) {
    const CommentRecord* found = recordOf(key);
    if (found == nullptr || !own(*found)) continue;
    CAgg enclosure;
    if (HasAttachmentStream(*found) &&
        ((!touched.contains(key) && KeptAttachment(feedId, key, enclosure)) ||
         WriteAttachment(feedId, *found, enclosure)))
      collection.SetEnclosure(key, enclosure);
    collection.AddComment(FeedCommentOfRecord(*found));
  }
  CAgg feed;
  std::string why;
  for (const AnnotKey& key : members) removed.erase(key);  // published again
  const std::int32_t code = CatchHostError([&] {
    BuildOwnFeed(collection, feed);
    PutRemoved(feed, removed);
  });
  if (code != 0 || !manager_->UpdateFromAggregate(feedId, feed, why)) {
    lastPublishError_ = code != 0 ? HostErrorText(code) : why;
    publishStatus_ = kSharedStoreFailed;
    lastPublishFailure_ = kStatusWriteFailed;
    return false;
  }
  publishPending_[feedId] = Entry{feedId, 0, 0};
  // A publish is the user's own doing: an upload held for a login that was
  // not given asks for it again rather than wait for it.
  std::vector<std::int32_t> sent;
  for (const auto& [id, entry] : publishPending_) sent.push_back(id);
  AskForLoginsAgain(sent);
  for (const AnnotKey& key : erased) records_.Erase(key);
  for (const auto& [key, record] : put) records_.Put(key, record);
  merged_.clear();  // the records are made anew: every feed is read whole next time
  feedMembers_[ownFeedURL_] = std::move(members);
  removedSinceUpload_ = std::move(removed);
  publishedNew_ = static_cast<std::int32_t>(added.size());
  publishedChanged_ = static_cast<std::int32_t>(changed.size());
  publishedDeleted_ = static_cast<std::int32_t>(deleted.size());
  lastPublishError_.clear();
  if (CVXCollabMgr* collab = CVXCollabMgr::Get()) collab->SetUnsentChanges(doc(), false);
  manager_->SetReadState(feedId, true);
  publishStatus_ = kSharedStoreWorking;
  lastPublishFailure_ = 200;
  unpublished_ = -1;
  return true;
}

void CAsyncVidadItore::NoteOwnRecordsNotInDocument() {
  const auto own = feedMembers_.find(ownFeedURL_);
  if (own == feedMembers_.end()) return;
  for (const AnnotKey& key : own->second) {
    const CTextStringPtr name = TextFromUtf8(key.name);
    if (key.hasName &&
        CPDAnnotNameIndex::CreateInstance().FindByName(doc(), key.page, name.get()) == nullptr)
      ownNotInDocument_.insert(key);
  }
}

bool CAsyncVidadItore::ArrivedFromElsewhere(const CommentRecord& record) {
  if (!record.placed || WasApplied(record)) return false;
  return added_.contains(record.key) || ownNotInDocument_.contains(record.key);
}

bool CAsyncVidadItore::DeletedElsewhere(const CommentRecord& comment) {
  return comment.placed && deleted_.contains(comment.key);
}

bool CAsyncVidadItore::AwaitOwnFeedUpload(std::int32_t feedId) {
  // A publish that starts while this one waits (an observer told of the
  // change publishes) hands its feed over and leaves the waiting to this one.
  if (awaitingUpload_) return true;
  awaitingUpload_ = true;
  const auto until = std::chrono::steady_clock::now() + kUploadWait;
  while (publishPending_.contains(feedId) && !publishFailed_.contains(feedId) &&
         std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(kUploadPoll);
    // The upload's end comes as a change notice. One that needs a login
    // goes on once the user gave it, at the idle time: not inside this call.
    if (manager_->ApplyChangeNotices()) break;
  }
  awaitingUpload_ = false;
  const auto failed = publishFailed_.find(feedId);
  if (failed == publishFailed_.end()) return true;
  std::string reason = manager_->GetFailureReason(feedId);
  if (reason.empty())
    reason = "the server answered status " + std::to_string(failed->second.status);
  lastPublishError_ = "your comments did not reach " + ShownURL(ownFeedURL_) + ": " + reason +
                      "; they are kept and sent when the server takes them";
  TellUser({"publish the comments", ShownURL(ownFeedURL_), reason});
  return false;
}

}  // namespace vidadi
