// The shared-review store's writing side: the user's comments published as
// the user's feed, with one attachment file per comment that carries a
// stream, and the attachment files read back into the document.

#include <set>

#include "core/dates/local_time.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "model/pd_annot_name_index.h"
#include "review/collab/collab_mgr.h"
#include "review/shared/attachment_bytes.h"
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
  CatchHostError([&] { gHost.verdView->GetIdentityField(field, text.get()); });
  return ReviewUtf8(text);
}

std::string TextEntry(const CAgg& record, const char* key) {
  CAgg copy = record;
  if (!copy.HasEntryByName(key)) return {};
  return feeds::Utf8(copy.EntryByName(key));
}

/// The record property that holds a comment's stream, or null.
const char* StreamProperty(const CAgg& record) {
  const std::string type = TextEntry(record, "type");
  if (type == "Stamp") return TextEntry(record, "AP").starts_with("#") ? "APZilObj" : nullptr;
  if (type == "FileAttachment") return "FSZilObj";
  if (type == "Sound") return "SZilObj";
  return nullptr;
}

/// The verbose form of a text element of the review namespace.
void PutText(CAgg& into, const char* local, const std::string& text) {
  const std::string key = std::string(kReviewNamespace) + ":" + local;
  into.EntryByName(key.c_str()).EntryByName("value") = feeds::Utf8Value(text);
}

CHostText HostText(const std::string& utf8) { return ReviewText(utf8); }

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

bool HasAttachmentStream(const CAgg& record) { return StreamProperty(record) != nullptr; }

bool CAsyncVidadItore::WriteAttachment(std::int32_t feedId, const CAgg& record, CAgg& info) {
  info = CAgg();
  const char* property = StreamProperty(record);
  AnnotKey key;
  if (property == nullptr || !AnnotKeyOf(record, key) || attachmentsFolder_.empty()) return false;
  const std::string url = attachmentsFolder_ + AttachmentFileName(key.page, key.name);
  std::string bytes;
  const std::int32_t code = CatchHostError([&] {
    CAgg copy = record;
    CAgg object;
    if (copy.HasEntryByName(property)) object = copy.EntryByName(property);
    if (object.GetKind() != kAggZilObj)
      if (CPDAnnot* annot = FindAnnot(doc(), key)) annot->GetProperty(A(property), object);
    if (object.GetKind() != kAggZilObj && object.GetKind() != kAggZilShadow) return;
    const ZilObj zil = object.AsZilObj(gHost.pdModel->ZilDocOfDoc(doc()));
    if (gHost.zil->ObjectType(zil) == 0) return;
    bytes = SerializeObjectToBytes(zil);
  });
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
  CAgg& record = found->second;
  const char* property = StreamProperty(record);
  if (property == nullptr) return;
  std::string bytes, why;
  if (FetchResourceContent(id, bytes, why) != ContentFetch::kRead || bytes.empty()) return;
  // A file that cannot be read leaves the comment as it was.
  CatchHostError([&] {
    const ZilObj object = DeserializeObjectFromBytes(bytes, gHost.pdModel->ZilDocOfDoc(doc()));
    record.EntryByName(property) = CAgg(object);
    CPDAnnot* annot = FindAnnot(doc(), key);
    if (annot == nullptr) return;
    if (std::string(property) == "APZilObj") {
      CAgg props;
      props.AsAtomDict();
      props.EntryByName(property) = CAgg(object);
      props.EntryByName("AP") = record.EntryByName("AP");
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
  if (record()->GetDirection() != 0)
    if (const std::string from = record()->GetString("from").value_or(""); !from.empty())
      PutText(info, "initiator", from);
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

bool CAsyncVidadItore::Update(const std::vector<DeletedComment>& deleted, std::vector<CAgg>& added,
                              std::vector<CAgg>& changed) {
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

  // The tables change only once the feed is written.
  std::map<AnnotKey, CAgg> records = records_;
  std::set<AnnotKey> members = feedMembers_[ownFeedURL_];
  // The user's feed carries the user's comments alone: another author's
  // comment is that author's feed's to publish.
  const CVXCollabMgr* manager = CVXCollabMgr::Get();
  const bool admin = manager != nullptr && manager->HasAdminPrivileges(doc());
  const auto own = [&](const CAgg& record) {
    return admin || SameReviewer(TextEntry(record, "author"), user());
  };
  for (std::vector<CAgg>* list : {&added, &changed})
    for (CAgg& record : *list) {
      AnnotKey key;
      if (!AnnotKeyOf(record, key)) continue;
      if (!own(record)) {
        Warn({"publish the comments",
              "comment \"" + key.name + "\" on page " + std::to_string(key.page + 1),
              "it is " + TextEntry(record, "author") + "'s, not yours: it stays out of your feed"});
        continue;
      }
      records[key] = record;
      members.insert(key);
    }
  for (const DeletedComment& gone : deleted) {
    const AnnotKey key{gone.page, true, gone.name};
    records.erase(key);
    members.erase(key);
  }
  if (!manager_->EnsureConnected()) {
    lastPublishError_ = "the synchronizer cannot be reached";
    return false;
  }
  const std::int32_t feedId = manager_->AddResource(commentsId_, ownFeedURL_, 0, 0);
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
  for (std::vector<CAgg>* list : {&added, &changed})
    for (CAgg& record : *list)
      if (AnnotKey key; AnnotKeyOf(record, key)) touched.insert(key);
  CRSSAnnotCollection collection;
  for (const AnnotKey& key : members) {
    const auto found = records.find(key);
    if (found == records.end() || !own(found->second)) continue;
    CAgg enclosure;
    if (HasAttachmentStream(found->second) &&
        ((!touched.contains(key) && KeptAttachment(feedId, key, enclosure)) ||
         WriteAttachment(feedId, found->second, enclosure)))
      collection.SetEnclosure(key, enclosure);
    collection.AddAnnot(found->second);
  }
  CAgg feed;
  std::string why;
  const std::int32_t code = CatchHostError([&] { BuildOwnFeed(collection, feed); });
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
  records_ = std::move(records);
  feedMembers_[ownFeedURL_] = std::move(members);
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

}  // namespace vidadi
