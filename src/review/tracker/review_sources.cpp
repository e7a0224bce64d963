/*
 * Builds the feeds of the review tracker from the program's own records: reviews with their
 * comments, the servers that shared reviews live on, and offline copies. For reviews, BuildFeed
 * walks the workflow records, lets Skip drop those outside the source's filter, turns the rest
 * into items through ItemOf and AddSubfeed, and sorts them by folder. On the way it gathers in
 * watched_ the ids of the comment resources it met, and a later change to one of these publishes
 * the feed again. Connection status and unread counts come from the resource manager, which knows
 * a review by an URN ending in the review's id. The server and offline sources keep no such state
 * in their builds and make their items from the records alone.
 */
#include "review/tracker/review_sources.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <vector>

#include "core/agg/agg_containers.h"
#include "core/dates/date_formatting.h"
#include "core/files/url_parts.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"
#include "review/collab/collab_mgr.h"
#include "review/offline/offline_records.h"
#include "review/shared/shared_folder_location.h"
#include "review/workflow/workflow_info.h"
#include "review/workflow/workflow_mgr.h"
#include "sync/feeds/feed_keys.h"
#include "sync/feeds/feed_values.h"
#include "sync/manager/resource.h"
#include "sync/manager/resource_manager.h"
#include "tracker/feedui/feed_access.h"
#include "tracker/window/tracker_records.h"

namespace vidadi {

namespace {

using namespace review_keys;

// Used in two ways that must stay in step: bare, it names the root resource, and with a review's
// id appended it names that review's own resource below the root.
constexpr const char* kCollaborationURN = "urn://vidadi.example/Verdant/Collaboration/";
constexpr const char* kDocumentIcon = "local://C_PDF_Md_N.png";
// Bits of the grouping value that ItemOf sets while items are made and BuildFeed reads at the end
// to choose how the feed is grouped. They are combined with |, so they must stay distinct powers
// of two.
constexpr std::int32_t kFolderBit = 1;
constexpr std::int32_t kSourceDocBit = 2;

// A missing date and one that fails to be written both give "", which ItemOf takes as the sign to
// leave the key out of the item.
std::string DateText(const std::optional<DateTimeRec>& date) {
  if (!date) return {};
  std::string text;
  // A date that cannot be written shows as empty text.
  Guarded(0, WarnOnError("write a date of a review", ""), [&] {
    text = FormatDateTimeText(*date, DateStyle::kViewerLocal);
    return 0;
  });
  return text;
}

// Gives what follows the last slash: "docs/plan.pdf" becomes "plan.pdf", a name without a slash
// comes back whole, and a path ending in a slash gives "". Backslashes are not separators here.
std::string FileName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

/// A file: URL with its backslashes made slashes; other URLs as they are.
std::string NormalisedURL(std::string url) {
  if (url.rfind("file://", 0) == 0)
    for (char& c : url)
      if (c == '\\') c = '/';
  return url;
}

// Redirect statuses count as connected too: 302 passes, while 404 and 500 do not.
bool IsSuccess(std::int32_t status) { return status >= 200 && status <= 399; }

/// The server a shared review's comments live on, told apart from the
/// others on the same host: scheme, host, a port that is not the scheme's
/// default and, on SMB, the share. The record's host alone when the source
/// does not split.
std::string ServerName(CWorkflowInfo& record) {
  const std::string host = record.GetString("commentServer").value_or("");
  const std::string source = record.GetString("commentSource").value_or("");
  URLParts parts;
  if (host.empty() || SplitURL(source.c_str(), &parts) != kURLOk || parts.scheme.empty() ||
      parts.host.empty())
    return host;
  std::string name(parts.scheme.view());
  // The name is the key by which reviews are gathered per server, so a scheme written in capitals
  // must not open a second group. The host is taken from the record as it stands.
  std::ranges::transform(name, name.begin(), [](unsigned char c) { return std::tolower(c); });
  name += "://" + host;
  if (parts.port > 0 && parts.port != DefaultPort(parts.kind))
    name += ":" + std::to_string(parts.port);
  if (parts.kind == URLKind::kSmb) {
    const std::string_view path = parts.path.view();
    // With the path "/team/plans/a", start is 1 and the next slash is at 5, so the share is
    // "team". When no slash follows, find gives npos and substr stops at the end of the path. A
    // path of slashes alone adds nothing.
    const std::size_t start = path.find_first_not_of('/');
    if (start != std::string_view::npos)
      name += "/" + std::string(path.substr(start, path.find('/', start) - start));
  }
  return name;
}

/// The resource with its dependencies as the synchronizer has them: a run
/// that bound no comment store for the review has not heard of them yet.
/// A review's resource holds its comment folder, which holds the feeds:
/// two levels below it are asked for.
CResource* KnownResource(CResourceManager& manager, std::int32_t id, int levels = 2) {
  if (id == -1) return nullptr;
  CResource* resource = manager.FindResource(id, true);
  if (resource == nullptr) return nullptr;
  // Only an empty list is filled from the manager's stored information, so dependencies the
  // resource already has are left as they are.
  if (resource->dependencies().empty()) {
    const std::vector<std::int32_t> dependencies = manager.GetResourceInfo(id).dependencies;
    if (!dependencies.empty()) resource->SetDependencies(dependencies);
  }
  // With levels at 2, the resource's own list is completed first, then each dependency is visited
  // with levels at 1, which completes its list and goes no deeper. The loop runs over a copy, so
  // lists set further down cannot disturb it.
  if (levels > 1)
    for (CResource* dependency : std::vector(resource->dependencies()))
      KnownResource(manager, dependency->id(), levels - 1);
  return resource;
}

/// The review's own resource below the collaboration root (made when
/// missing); -1 when the synchronizer cannot be asked.
std::int32_t ReviewResource(CResourceManager& manager, const std::string& id) {
  const std::int32_t root = manager.CreateRootResource(kCollaborationURN);
  return root == -1 ? -1 : manager.AddResource(root, kCollaborationURN + id, 0, 0);
}

CAgg TextValue(const std::string& utf8) { return feeds::Utf8Value(utf8); }

/// The record's entry as a value (for the keys the registry's object does
/// not read itself).
CAgg EntryOf(CWorkflowInfo& record) {
  // Without a cabinet the value stays as constructed, so a caller has to check its kind before
  // reading keys from it.
  CAgg entry;
  if (SXCabinet cabinet = record.Entry()) entry.AssignCabinet(cabinet);
  return entry;
}

/// The scheme, host and port of a web address; "" for any other text.
std::string OriginOf(const std::string& url) {
  const std::size_t scheme = url.find("://");
  if (scheme == std::string::npos) return {};
  const std::string name = url.substr(0, scheme);
  if (name != "http" && name != "https") return {};
  // The search starts three characters on, past the "://", since its slashes would otherwise end
  // the origin at once. With no further slash, query or fragment, end is npos and the whole text
  // is the origin. A port stays in, and letter case is kept, which matters because IsApprovedPanel
  // compares exactly.
  const std::size_t end = url.find_first_of("/?#", scheme + 3);
  return url.substr(0, end);
}

/// Whether the user approved the origin of a review's own tracker panel:
/// "VXTracker"/"ApprovedPanelOrigins", origins separated by spaces. A
/// panel is a script fetched from the review's server; none runs unless
/// its origin is listed there, and then without privileges.
bool IsApprovedPanel(const std::string& url) {
  const std::string origin = OriginOf(url);
  if (origin.empty()) return false;
  char* stored = gHost.verdView->GetPrefString("VXTracker", "ApprovedPanelOrigins");
  if (stored == nullptr) return false;
  // The list is copied first so that the host's buffer can be given back before the loop, whose
  // early return would otherwise have to free it as well.
  const std::string list = stored;
  gHost.support->Free(stored);
  std::size_t start = 0;
  while (start < list.size()) {
    // For the list "a b", the first pass compares characters 0 to 1 and the second 2 to 3, where
    // min turns npos into the list's size; start then becomes 4 and the loop ends. Two spaces in a
    // row give an empty entry, which matches nothing because an empty origin was turned away
    // above. Whole entries are compared, so an origin that merely begins like a listed one does
    // not pass.
    const std::size_t end = std::min(list.find(' ', start), list.size());
    if (list.substr(start, end - start) == origin) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

std::string ReviewFeedURN(const char* file) { return std::string(kContainerURN) + file; }

std::string ReviewLink(const std::string& id) { return "verdant:Review?open=" + id; }

// ---- my reviews, participant reviews ----

namespace {
/// Sources alive: a deferred call finds out whether its source still is.
std::set<const CReviewSource*>& LiveSources() {
  // Never destroyed: sources that outlive the plug-in's term steps end at
  // the program's exit, after the statics made before them.
  static auto* live = new std::set<const CReviewSource*>;
  return *live;
}
}  // namespace

namespace {

/// A URL the open review document's store gave, kept in the record for the
/// runs without it; else the record's own.
std::string RecordedURL(CWorkflowInfo& record, const char* key,
                        std::string (CVXCollabMgr::*fromStore)(PDDoc) const) {
  // The store is asked only while the review's document is open. An empty answer does not
  // overwrite the record: the URL kept from an earlier run is returned instead.
  if (CVXCollabMgr* collab = CVXCollabMgr::Get(); collab != nullptr && record.doc() != nullptr) {
    std::string url = (collab->*fromStore)(record.doc());
    if (!url.empty()) {
      record.SetString(key, url, true);
      return url;
    }
  }
  return record.GetString(key).value_or("");
}

}  // namespace

std::string ReviewCommentFolderURL(CWorkflowInfo& record) {
  // Only a shared review has a comment folder. For the other kinds the empty result tells callers
  // such as HasUnreadComments that there is nothing to look up.
  if (record.GetWorkflowType() != WorkflowType::kShared) return {};
  return BoundCommentFolderURL(record.GetIDString(),
                               record.GetString("commentSource").value_or(""));
}

std::string ReviewCommentsURL(CWorkflowInfo& record) {
  std::string url = RecordedURL(record, "commentsURL", &CVXCollabMgr::GetCommentsURL);
  // The folder takes the place of a missing comments URL and is worked out anew on each call; it
  // is not written to the record. For a review that is not shared the result may stay empty, and
  // AddSubfeed then adds no subfeed.
  if (url.empty()) url = ReviewCommentFolderURL(record);
  return url;
}

std::string ReviewTrackerUI(CWorkflowInfo& record) {
  return RecordedURL(record, "trackerUI", &CVXCollabMgr::GetTrackerUI);
}

CReviewSource::CReviewSource(std::string feedURN, StringId title, StringId description,
                             std::string iconURL, std::int32_t filter, std::int32_t kind)
    : CTrackerSource(kContainerURN, std::move(feedURN), title, description, std::move(iconURL)),
      filter_(filter),
      kind_(kind),
      observed_(CResourceManager::Get()) {
  // Has to be in the set before any deferred call can be posted with this pointer, because the
  // call looks the source up there before using it.
  LiveSources().insert(this);
  if (observed_ != nullptr) observed_->AddObserver(this);
}

CReviewSource::~CReviewSource() {
  LiveSources().erase(this);
  // The manager may be gone or replaced by the time the source ends, so the remembered pointer is
  // used only if it is still the current manager.
  if (observed_ != nullptr && CResourceManager::Get() == observed_) observed_->RemoveObserver(this);
}

// Marking many comments as read brings a notice for each of them, but republishing_ lets only the
// first post a deferred call; the rest return until that call has run. A URL the manager does not
// know gives an id that was never put in watched_, so it is ignored as well.
void CReviewSource::ItemReadChanged(const std::string& url, std::int32_t /*index*/, bool /*read*/) {
  if (republishing_ || observed_ == nullptr || watched_.empty()) return;
  if (!watched_.contains(observed_->GetId(url, true))) return;
  republishing_ = true;
  gHost.verdViewUI->PostDeferredCall(
      [](void* client) {
        auto* source = static_cast<CReviewSource*>(client);
        // The pointer is only compared with the set's entries here. The source may have been
        // destroyed between posting and running, so no member may be touched before this test.
        if (!LiveSources().contains(source)) return;
        // Cleared before publishing, not after: a failed publish then cannot leave the flag set
        // and block later notices, and a change that arrives during the publish can post a new
        // call.
        source->republishing_ = false;
        // A deferred call answers no one: a failed publish leaves the feed until its next change.
        Guarded(0, WarnOnError("publish a review source's feed", ""), [&] {
          source->Publish();
          return 0;
        });
      },
      this);
}

void CReviewSource::ResourceChanged(std::int32_t id, std::int32_t status, std::int32_t /*state*/) {
  // Narrower than IsSuccess: only a plain 200 for a watched resource leads to a new publish, so a
  // 304 or a failure leaves the feed as it was. Unlike ItemReadChanged, this publishes at once.
  if (status != 200 || !watched_.contains(id)) return;
  // A resource notice answers no one: the source is published again at its next change.
  Guarded(0, WarnOnError("publish a review source's feed", ""), [&] {
    Publish();
    return 0;
  });
}

bool CReviewSource::IsSharedWithResource(CWorkflowInfo& record) {
  CResourceManager* manager = CResourceManager::Get();
  // The manager is tested before GetId is called on it. ItemOf relies on this: a shared review
  // reaches it only after this check has passed, so it uses the manager there without testing it
  // again.
  return record.GetWorkflowType() == WorkflowType::kShared && manager != nullptr &&
         manager->GetId(kCollaborationURN + record.GetIDString(), true) != -1;
}

bool CReviewSource::HasUnreadComments(CWorkflowInfo& record) {
  CResourceManager* manager = CResourceManager::Get();
  const std::string folder = ReviewCommentFolderURL(record);
  if (manager == nullptr || folder.empty()) return false;
  const std::int32_t id = manager->GetId(folder, true);
  if (id == -1) return false;
  // Completes the dependency lists before GetAllDependencyIds is asked below, as a run that bound
  // no comment store may lack them.
  KnownResource(*manager, id);
  // The comments are watched whatever the answer: a review left out for
  // having none unread comes in with the next one.
  watched_.insert(id);
  bool unread = false;
  // Runs to the end even after an unread comment is found, since each dependency has to enter
  // watched_. Only the count is spared, by the || that stops once unread is true.
  for (const std::int32_t dependency : manager->GetAllDependencyIds(id)) {
    watched_.insert(dependency);
    unread = unread || manager->GetUnreadCount(dependency) > 0;
  }
  return unread;
}

// A review has to pass two tests: its kind must be among the filter's kind bits, and its direction
// among the role bits. With kEmail and kInitiated set, an emailed review of direction 0 stays, the
// same review with another direction is dropped, and so is a shared one. Kinds not named here are
// dropped whatever the filter.
bool CReviewSource::Skip(CWorkflowInfo& record) {
  if (record.Has("reviewProxy")) return true;
  switch (record.GetWorkflowType()) {
    case WorkflowType::kEmail:
      if ((filter_ & kEmail) == 0) return true;
      break;
    case WorkflowType::kBrowser:
      if ((filter_ & kBrowserAndShared) == 0) return true;
      break;
    case WorkflowType::kShared:
      if ((filter_ & kBrowserAndShared) == 0 || !IsSharedWithResource(record)) return true;
      break;
    default:
      return true;
  }
  return record.GetDirection() == 0 ? (filter_ & kInitiated) == 0 : (filter_ & kParticipating) == 0;
}

// Turns one record into a feed item. The grouping bits are only added to, never cleared, so after
// the last record they tell whether any item has a folder or a source document. Optional values
// are mostly left out when empty, not written as empty text.
CAgg CReviewSource::ItemOf(CWorkflowInfo& record, std::int32_t& grouping) {
  CAgg item;
  item.ConvertTo(kAggAtomDict);
  const std::string id = record.GetIDString();
  SetText(item, "Title", record.GetDocName());
  SetText(item, "Link", ReviewLink(id));
  SetText(item, "Guid", id);
  // Direction 0 means the user started the review, so only the other reviews name their sender as
  // author.
  if (record.GetDirection() != 0) {
    const std::string from = record.GetString("from").value_or("");
    if (!from.empty()) SetText(item, "Author", from);
  }
  if (const auto sent = record.GetDate("sentDate"))
    item.EntryByAtom(feed_keys::kModDate.Get()) = CAgg(*sent);
  const std::string local = record.LocalPath();
  switch (record.GetWorkflowType()) {
    case WorkflowType::kEmail:
      SetExtensionText(item, Reviews("method"), "EBR");
      if (!local.empty()) SetExtensionText(item, Reviews("location"), local);
      break;
    case WorkflowType::kBrowser: {
      const std::string url = NormalisedURL(record.GetString("remoteURL").value_or(""));
      SetExtensionText(item, Reviews("method"), "BBR");
      SetExtensionText(item, Reviews("remoteURL"), url);
      SetExtensionText(item, Reviews("location"), url);
      break;
    }
    case WorkflowType::kShared: {
      SetExtensionText(item, Reviews("method"), "SharedReview");
      const std::string source = record.GetString("commentSource").value_or("");
      if (!source.empty()) {
        CResourceManager* manager = CResourceManager::Get();
        const std::int32_t collab = manager->GetId(kCollaborationURN + id, true);
        KnownResource(*manager, collab);
        // An unknown resource gets 404 in place of a real status. That is outside 200 to 399 and
        // collab is -1, so hasConnected below comes out as "DISCONNECTED".
        const std::int32_t status = collab == -1 ? 404 : manager->GetDependencyStatus(collab);
        SetExtensionText(item, Reviews("workspace"), source);
        SetExtension(item, Reviews("connectionStatus"), CAgg(status));
        SetExtensionText(item, Reviews("hasConnected"),
                         IsSuccess(status)                                  ? "CONNECTED"
                         : collab != -1 && manager->HasDependencies(collab) ? "NEVER"
                                                                            : "DISCONNECTED");
        // The flag is tested first because HasUnreadComments also adds to watched_: a source that
        // does not highlight skips both the look-up and that extra watching.
        if ((kind_ & kHighlightUnread) != 0 && HasUnreadComments(record))
          SetExtension(item, Inbox("highlight"), CAgg(true));
      }
      const std::string url = NormalisedURL(record.GetString("remoteURL").value_or(""));
      // A local copy wins: its path becomes the location and the remote URL is left out of the
      // item. Only without one does the remote URL serve as both.
      if (!local.empty()) {
        SetExtensionText(item, Reviews("location"), local);
      } else if (!url.empty()) {
        SetExtensionText(item, Reviews("remoteURL"), url);
        SetExtensionText(item, Reviews("location"), url);
      }
      break;
    }
    default:
      break;
  }
  const std::string responded = DateText(record.GetDate("respondedDate"));
  if (!responded.empty()) SetExtensionText(item, Reviews("lastSync"), responded);
  const std::string deadline = DateText(record.GetDate("deadline"));
  if (!deadline.empty()) SetExtensionText(item, Reviews("deadline"), deadline);
  SetExtensionText(item, Reviews("docID"), id);
  for (const char* key : {"to", "cc", "bcc"}) {
    const std::string value = record.GetString(key).value_or("");
    if (!value.empty()) SetExtensionText(item, Reviews(key), value);
  }
  // Comments per author, as the review record counted them.
  CAgg entry = EntryOf(record);
  if (entry.GetKind() == kAggStringDict && entry.HasEntryByName("commentState")) {
    // This is a reference into entry, so entry has to live until the counts have been handed to
    // SetExtension.
    CAgg& counts = entry.EntryByName("commentState");
    if (counts.GetKind() == kAggStringDict) SetExtension(item, Reviews("comments"), counts);
  }
  const std::string folder = record.GetString("folder").value_or("");
  if (!folder.empty()) {
    SetExtensionText(item, Reviews("folder"), folder);
    grouping |= kFolderBit;
  }
  const std::string sourceDoc = record.GetString("srcDocPathName").value_or("");
  if (!sourceDoc.empty()) {
    SetExtensionText(item, Reviews("sourceDoc"), FileName(sourceDoc));
    grouping |= kSourceDocBit;
  }
  // Emailed reviews are not looked up among the offline records. For the others the link leads to
  // the review's item in the offline feed, with the id after the "#"; COfflineSource writes the
  // matching link back under isOnline.
  if (record.GetWorkflowType() != WorkflowType::kEmail) {
    int flags = 0;
    if (COfflineRecords::Get().FindRecordByKey(id, false, &flags) != nullptr ||
        COfflineRecords::Get().FindRecordByKey(id, true, &flags) != nullptr)
      SetExtensionText(
          item, Reviews("isOffline"),
          "verdant:Inbox?selectFeed=" + ReviewFeedURN("OfflineDocuments.rss") + "#" + id);
  }
  // A review's own tracker panel is downloaded code: only from an origin
  // the user approved is it fetched (and then run without privileges, in
  // an engine of its own); otherwise the review shows in our panel.
  const std::string trackerUI = ReviewTrackerUI(record);
  if (!trackerUI.empty() && IsApprovedPanel(trackerUI)) {
    CResourceManager* manager = CResourceManager::Get();
    const std::int32_t child = ReviewResource(*manager, id);
    if (child != -1) manager->AddResource(child, trackerUI, 2, 0x80);
    SetExtensionText(item, Inbox("feedUI"), trackerUI);
  }
  if (record.GetDirection() == 0) SetExtension(item, Reviews("isInitiated"), CAgg(true));
  SetExtensionText(item, Inbox("icon"), kDocumentIcon);
  AddSubfeed(record, item);
  return item;
}

// Links the item to its comments feed and, when the feed's content is already at hand, merges in
// what it says about the review. As a side effect the feed and its direct dependencies are put in
// watched_, so new comments bring a new publish.
void CReviewSource::AddSubfeed(CWorkflowInfo& record, CAgg& item) {
  CResourceManager* manager = CResourceManager::Get();
  const std::string subfeed = ReviewCommentsURL(record);
  if (manager == nullptr || subfeed.empty()) return;
  // A resource the synchronizer already keeps (a shared review's folder)
  // keeps its kind; only an unknown one is added below the review.
  std::int32_t id = manager->GetId(subfeed, true);
  if (id == -1) {
    const std::int32_t child = ReviewResource(*manager, record.GetIDString());
    if (child != -1) id = manager->AddResource(child, subfeed, 2, 0);
  }
  if (id != -1) {
    watched_.insert(id);
    // A folder's feeds are the comments themselves: each is watched too.
    if (CResource* feed = KnownResource(*manager, id))
      for (CResource* dependency : feed->dependencies()) watched_.insert(dependency->id());
    // The object is named so that it lasts to the end of the block, which covers all the reading
    // through the content reference below.
    const ResourceContentUse use(*manager, id);
    CAgg& content = manager->GetContent(id);
    if (!content.IsEmptyDict()) {
      // What the comments feed adds about the review. Only the review's own
      // keys are taken: a server's feed may not choose the item's panel,
      // icon or links.
      if (CAgg* augment = feed_access::Extension(content, Reviews("augmentReview"));
          augment != nullptr && augment->GetKind() == kAggStringDict) {
        CAgg reviewKeys;
        reviewKeys.ConvertTo(kAggStringDict);
        // The keys are walked in a copy, which leaves the manager's content alone. The colon in
        // the test matters: a longer prefix that merely begins with the same letters is not let
        // through.
        CAgg copy = *augment;
        for (auto& [key, value] : copy.AsStringDict()) {
          const std::string name = feeds::Utf8(key.get());
          if (name.starts_with(std::string(kReviews) + ":"))
            reviewKeys.EntryByName(name.c_str()) = value;
        }
        Extension(item).MergeDict(reviewKeys, false);
      }
      SetExtensionText(item, Inbox("baseURL"), subfeed);
    }
  }
  // Set even when no resource could be found or made, so the item still names its comments feed;
  // only baseURL depends on content being there.
  SetExtensionText(item, Inbox("subfeed"), subfeed);
}

void CReviewSource::BuildFeed(CAgg& feed) {
  // Must come before the records are walked, because Skip, ItemOf and AddSubfeed fill the set
  // again on the way. Emptying it also drops the ids of reviews that have gone since the last
  // build.
  watched_.clear();
  std::map<std::string, std::vector<CAgg>> folders;
  // Naming a folder in the map creates an empty list for it, so a folder without reviews is still
  // known below and gets a placeholder.
  for (const std::string& name : CWorkflowMgr::GetInstance().GetFolder(feedURN(), nullptr))
    folders[name];
  std::int32_t grouping = 0;
  CWorkflowMgr::GetInstance().EnumWorkflows([&](CWorkflowInfo& record) {
    if (Skip(record)) return true;
    CAgg item = ItemOf(record, grouping);
    const std::string folder = record.GetString("folder").value_or("");
    auto& list = folders[folder];
    // Visits in the order A, B, C therefore give the list C, B, A.
    list.insert(list.begin(), std::move(item));  // a folder lists the newest visit first
    return true;
  });
  SetTitles(feed);
  CAgg items;
  items.ConvertTo(kAggArray);
  // The map hands the folders out in order of their names. Reviews without a folder are under "",
  // which is passed over here and added after the named folders.
  for (auto& [name, list] : folders) {
    if (name.empty()) continue;
    if (list.empty()) {
      CAgg placeholder;
      placeholder.ConvertTo(kAggAtomDict);
      // A hidden item carries the name of an empty folder. It sets the folder bit too, so the feed
      // is grouped by folder even when no review is in one.
      SetExtensionText(placeholder, Reviews("folder"), name);
      SetExtension(placeholder, Inbox("hidden"), CAgg(true));
      items.AsArray().PushBack(std::move(placeholder));
      grouping |= kFolderBit;
      continue;
    }
    for (CAgg& item : list) items.AsArray().PushBack(std::move(item));
  }
  for (CAgg& item : folders[""]) items.AsArray().PushBack(std::move(item));
  feed.EntryByAtom(feed_keys::kItems.Get()) = std::move(items);
  SetExtensionText(feed, Inbox("feedUI"), std::string(kUINamespace) + "ReviewTracker");
  SetExtensionText(feed, Inbox("markUnread"), "false");
  SetExtensionText(feed, Inbox("icon"), iconURL());
  // With both bits set, groupBy is a dictionary holding an ordered list, folder first and source
  // document second. With one bit it is just that key as text, and with none it is left out.
  if ((grouping & kFolderBit) != 0 && (grouping & kSourceDocBit) != 0) {
    CAgg groupBy;
    groupBy.ConvertTo(kAggStringDict);
    CAgg order;
    order.ConvertTo(kAggArray);
    order.AsArray().PushBack(TextValue(Reviews("folder")));
    order.AsArray().PushBack(TextValue(Reviews("sourceDoc")));
    groupBy.EntryByName(Inbox("grouping").c_str()) = std::move(order);
    SetExtension(feed, Inbox("groupBy"), std::move(groupBy));
  } else if ((grouping & kFolderBit) != 0) {
    SetExtensionText(feed, Inbox("groupBy"), Reviews("folder"));
  } else if ((grouping & kSourceDocBit) != 0) {
    SetExtensionText(feed, Inbox("groupBy"), Reviews("sourceDoc"));
  }
  if ((kind_ & kHiddenIfEmpty) != 0) SetExtension(feed, Inbox("hiddenIfEmpty"), CAgg(true));
}

CUpdatedReviewSource::CUpdatedReviewSource(std::string feedURN, StringId title,
                                           StringId description, std::string iconURL)
    : CReviewSource(std::move(feedURN), title, description, std::move(iconURL), 0, kHiddenIfEmpty) {
}

bool CUpdatedReviewSource::Skip(CWorkflowInfo& record) {
  // Takes the place of the filter test: the constructor passes a filter of 0, with which the base
  // class's Skip would drop every review. HasUnreadComments comes last, so only shared reviews
  // with a known resource are looked up and watched, and those without unread comments stay
  // watched although they are left out.
  return record.Has("reviewProxy") || !IsSharedWithResource(record) || !HasUnreadComments(record);
}

// ---- review servers ----

void CReviewServerSource::BuildFeed(CAgg& feed) {
  CResourceManager* manager = CResourceManager::Get();
  std::map<std::string, std::vector<CAgg>> servers;
  CWorkflowMgr::GetInstance().EnumWorkflows([&](CWorkflowInfo& record) {
    // Without a manager each record is passed over, so the feed still gets its titles and
    // settings, with an empty item list. Returning true goes on to the next record.
    if (manager == nullptr || record.GetWorkflowType() != WorkflowType::kShared) return true;
    const std::string server = ServerName(record);
    const std::int32_t collab = manager->GetId(kCollaborationURN + record.GetIDString(), true);
    if (server.empty() || collab == -1) return true;
    KnownResource(*manager, collab);
    const std::int32_t status = manager->GetDependencyStatus(collab);
    CAgg entry;
    entry.ConvertTo(kAggStringDict);
    entry.EntryByName(Reviews("docTitle").c_str()) = TextValue(record.GetDocName());
    entry.EntryByName(Reviews("docID").c_str()) = TextValue(record.GetIDString());
    entry.EntryByName(Reviews("docLink").c_str()) = TextValue(ReviewLink(record.GetIDString()));
    entry.EntryByName(Reviews("connectionStatus").c_str()) = CAgg(status);
    entry.EntryByName(Reviews("hasConnected").c_str()) =
        TextValue(IsSuccess(status)                  ? "CONNECTED"
                  : manager->HasDependencies(collab) ? "NEVER"
                                                     : "DISCONNECTED");
    servers[server].push_back(std::move(entry));
    return true;
  });
  SetTitles(feed);
  CAgg items;
  items.ConvertTo(kAggArray);
  std::vector<CAgg> front;
  for (auto& [server, entries] : servers) {
    // Starts as success and takes the status of the last review that failed: 200, 404, 500, 200
    // ends as 500. One failing review is thus enough to show the server as disconnected.
    std::int32_t status = 200;
    for (CAgg& entry : entries) {
      const std::int32_t each = entry.EntryByName(Reviews("connectionStatus").c_str()).AsInt();
      if (!IsSuccess(each)) status = each;
    }
    CAgg item;
    item.ConvertTo(kAggAtomDict);
    std::string title = TrackerText(IDS_REVIEW_SERVER_HOST_TITLE);
    // The 7 is the length of "{cHost}" and has to change with it. A title without the placeholder
    // is used as it is.
    if (const std::size_t at = title.find("{cHost}"); at != std::string::npos)
      title.replace(at, 7, server);
    SetText(item, "Title", title);
    SetText(item, "Guid", feedURN() + server);
    SetExtensionText(item, Reviews("hasConnected"),
                     IsSuccess(status) ? "CONNECTED" : "DISCONNECTED");
    SetExtension(item, Reviews("connectionStatus"), CAgg(status));
    SetExtensionText(item, Inbox("icon"),
                     IsSuccess(status) ? "local://A_RevTrackerServGreen_Sm_N.png"
                                       : "local://A_RevTrackerServRed_Sm_N.png");
    CAgg reviews;
    reviews.ConvertTo(kAggArray);
    // Moves the entries out, so it has to follow the loop above that reads their connection
    // statuses.
    for (CAgg& entry : entries) reviews.AsArray().PushBack(std::move(entry));
    SetExtension(item, Reviews("serverReviews"), std::move(reviews));
    front.push_back(std::move(item));
  }
  // Each server went in front of the one before it.
  for (auto it = front.rbegin(); it != front.rend(); ++it) items.AsArray().PushBack(std::move(*it));
  feed.EntryByAtom(feed_keys::kItems.Get()) = std::move(items);
  SetExtensionText(feed, Inbox("feedUI"), std::string(kUINamespace) + "ServerTracker");
  SetExtensionText(feed, Inbox("markUnread"), "false");
  SetExtensionText(feed, Inbox("icon"), iconURL());
  SetExtension(feed, Inbox("hiddenIfEmpty"), CAgg(true));
}

// ---- offline copies ----

void COfflineSource::BuildFeed(CAgg& feed) {
  std::vector<CAgg> front;
  COfflineRecords& offline = COfflineRecords::Get();
  offline.EnumerateRecords(
      [&](SXCabinet cabinet) {
        CAgg record;
        record.AssignCabinet(cabinet);
        const std::string remote =
            record.HasEntryByName("remoteURL") ? feeds::Utf8(record.EntryByName("remoteURL")) : "";
        // A record without a remote URL gives no item, and true lets the enumeration go on.
        if (remote.empty()) return true;
        const std::string id =
            record.HasEntryByName("remoteID") ? feeds::Utf8(record.EntryByName("remoteID")) : "";
        const std::string local = offline.LocalCopyPath(cabinet);
        CAgg item;
        item.ConvertTo(kAggAtomDict);
        SetText(item, "Title", FileName(local));
        SetText(item, "Link", ReviewLink(id) + "&type=offline");
        SetText(item, "Guid", id);
        SetExtensionText(item, Reviews("method"), TrackerText(IDS_REVIEW_PANEL_OFFLINE));
        SetExtensionText(item, Reviews("docID"), id);
        SetExtensionText(item, Reviews("remoteURL"), NormalisedURL(remote));
        if (!local.empty()) SetExtensionText(item, Reviews("location"), local);
        // Only a review the program still has a workflow record for gets the way back online. Its
        // direction picks the feed that lists it: 0 leads to "MyReviews.rss", any other value to
        // "ParticipantReviews.rss".
        if (CWorkflowInfo* online = CWorkflowMgr::GetInstance().FindWorkflowInfoByID(id)) {
          const char* file =
              online->GetDirection() != 0 ? "ParticipantReviews.rss" : "MyReviews.rss";
          SetExtensionText(
              item, Reviews("isOnline"),
              "verdant:Inbox?selectFeed=" + ReviewFeedURN(file) + "#" + online->GetIDString());
        }
        SetExtensionText(item, Inbox("icon"), kDocumentIcon);
        front.push_back(std::move(item));
        return true;
      },
      OfflineViews::kRemote);
  SetTitles(feed);
  CAgg items;
  items.ConvertTo(kAggArray);
  // Goes through the list backwards, so the record visited last comes first, as in the other
  // feeds' lists.
  for (auto it = front.rbegin(); it != front.rend(); ++it) items.AsArray().PushBack(std::move(*it));
  feed.EntryByAtom(feed_keys::kItems.Get()) = std::move(items);
  SetExtensionText(feed, Inbox("feedUI"), std::string(kUINamespace) + "OfflineTracker");
  SetExtensionText(feed, Inbox("markUnread"), "false");
  SetExtension(feed, Inbox("hiddenIfEmpty"), CAgg(true));
  SetExtensionText(feed, Inbox("icon"), iconURL());
}

}  // namespace vidadi
