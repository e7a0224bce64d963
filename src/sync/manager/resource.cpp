/*
 * Keeps one feed resource in memory: its parsed content, the read state of its items and its place
 * in a graph of dependencies. Acquire and Release count uses through that graph; the first use
 * loads the content and the last one drops it. Items are addressed by index into the content, and
 * two maps lead from the guid or hash of a read item to that index, so they have to be rebuilt
 * whenever the content is replaced. Changes of read state and removed dependencies are reported to
 * the manager's observers.
 */
#include "sync/manager/resource.h"

#include <algorithm>

#include "core/agg/agg_containers.h"
#include "net/runtime/pr_exception.h"
#include "sync/feeds/feed_document.h"
#include "sync/feeds/feed_keys.h"
#include "sync/feeds/feed_values.h"
#include "sync/filesys/resource_content_file.h"
#include "sync/manager/resource_manager.h"

namespace vidadi {

using namespace feed_keys;
using feeds::TextAt;

namespace {

constexpr std::int32_t kFlagNotLoadable = 0x1;
constexpr std::int32_t kFlagScript = 0x80;
constexpr std::int32_t kFlagIcon = 0x100;
constexpr std::int32_t kStatusMerged = 200;

// Two items without a date count as the same, one with and one without do not. The fields are
// compared as written, offset included, so one instant expressed in two offsets counts as a
// change.
bool SameDate(CAgg& a, CAgg& b) {
  const bool hasA = a.HasEntryByAtom(kModDate.Get()), hasB = b.HasEntryByAtom(kModDate.Get());
  if (!hasA || !hasB) return hasA == hasB;
  CAgg da = a.EntryByAtom(kModDate.Get()), db = b.EntryByAtom(kModDate.Get());
  const DateTimeRec& x = da.AsDateTime();
  const DateTimeRec& y = db.AsDateTime();
  return x.year == y.year && x.month == y.month && x.day == y.day && x.hour == y.hour &&
         x.minute == y.minute && x.second == y.second && x.offset == y.offset;
}

// An item without the entry is unread.
bool ItemIsRead(CAgg& item) {
  if (!item.HasEntryByAtom(kIsRead.Get())) return false;
  CAgg& state = item.EntryByAtom(kIsRead.Get());
  if (state.GetKind() == kAggBool) return state.AsBool();
  // Asking converts in place: another kind is read from a copy, the item kept as it came.
  CAgg copy = state;
  return copy.AsBool();
}

}  // namespace

CResource::CResource(CResourceManager& manager, std::int32_t id) : manager_(manager), id_(id) {
  const CResourceManager::ResourceInfo info = manager_.GetResourceInfo(id);
  url_ = info.url;
  flags_ = info.flags;
  status_ = info.status;
  // Text that does not start with a number gives 0. This count is what GetUnreadCount answers
  // while the resource is not in use.
  unread_ = std::atoi(info.unread.c_str());
  // The first matching flag wins: 0x81 has both the script and the not-loadable bit and becomes a
  // script, which LoadContent does fetch.
  if ((flags_ & kFlagScript) != 0)
    type_ = kResourceScript;
  else if ((flags_ & kFlagIcon) != 0)
    type_ = kResourceIcon;
  else if ((flags_ & kFlagNotLoadable) != 0)
    type_ = kResourceNotLoadable;
}

// Unlinks both directions of the graph, since the neighbours hold plain pointers to this resource
// that would otherwise dangle.
CResource::~CResource() {
  for (CResource* referrer : std::set<CResource*>(referrers_)) {
    auto& deps = referrer->dependencies_;
    deps.erase(std::remove(deps.begin(), deps.end(), this), deps.end());
  }
  for (CResource* dependency : dependencies_) dependency->referrers_.erase(this);
}

// Null for a negative or too large index, so callers may pass -1 for "no such item". The pointer
// leads into content_ and is void once that is replaced or cleared.
CAgg* CResource::Item(std::int32_t index) {
  if (index < 0 || !content_.HasEntryByAtom(kItems.Get())) return nullptr;
  CAgg& items = content_.EntryByAtom(kItems.Get());
  if (items.GetKind() != kAggArray) return nullptr;
  CAggArray& array = items.AsArray();
  return static_cast<std::size_t>(index) < array.size() ? &array[static_cast<std::size_t>(index)]
                                                        : nullptr;
}

std::int32_t CResource::ItemCount() {
  if (!content_.HasEntryByAtom(kItems.Get())) return 0;
  CAgg& items = content_.EntryByAtom(kItems.Get());
  return items.GetKind() == kAggArray ? static_cast<std::int32_t>(items.AsArray().size()) : 0;
}

void CResource::LoadContent() {
  if (type_ == kResourceNotLoadable || type_ == kResourceOwnContent) return;
  std::string bytes;
  std::string why;
  switch (FetchResourceContent(id_, bytes, why)) {
    case ContentFetch::kNothing:
      return;  // nothing downloaded yet, or no synchronizer files
    case ContentFetch::kFailed:
      error_ = why;
      return;
    case ContentFetch::kRead:
      break;
  }
  // A feed panel's script and an icon are handed on whole, not parsed.
  if (type_ == kResourceScript) return manager_.RunScriptResource(url_, bytes);
  if (type_ == kResourceIcon) return manager_.SetURLIconData(url_, bytes);
  ParsedFeed parsed = ParseFeedDocument(bytes);
  error_ = parsed.error;
  type_ = parsed.type;
  const bool feed =
      parsed.type == kResourceRSS || parsed.type == kResourceAtom || parsed.type == kResourceOPML;
  // Empty for a feed even when the parser left a message in error_; otherwise it is never empty,
  // as a parser without a message gets a fixed text.
  parseError_ = feed ? std::string() : parsed.error.empty() ? "it is not a feed" : parsed.error;
  if (parsed.type == kResourceRSS || parsed.type == kResourceAtom || parsed.type == kResourceOPML) {
    content_ = std::move(parsed.feed);
    ContentReplaced();
    feeds::SetText(content_, kURL, url_);
    // The map is built from the read marks in the document first; the stored states are then added
    // through SetItemRead, which keeps the maps up to date and skips items already read.
    IndexReadItems();
    ApplyStoredReadStates();
  }
}

void CResource::ContentReplaced() {
  // One counter serves every resource, so a serial is not repeated between two resources or two
  // contents of the same one.
  static std::uint64_t last = 0;  // main thread only, as the resources
  contentSerial_ = ++last;
}

void CResource::IndexReadItems() {
  readByGuid_.clear();
  readByHash_.clear();
  const std::int32_t count = ItemCount();
  for (std::int32_t i = 0; i < count; ++i) {
    CAgg& item = *Item(i);
    if (!ItemIsRead(item)) continue;
    const std::string guid = TextAt(item, kGuid), hash = TextAt(item, kHash);
    if (!guid.empty()) readByGuid_[guid] = i;
    if (!hash.empty()) readByHash_[hash] = i;
  }
}

// Carries read marks over from the old content to the fresh one. Each fresh item starts unread and
// becomes read only if a read item with its guid (or its hash, when it has no guid) exists and
// date, title, link and hash are all equal. An edited article thus shows up as unread again.
void CResource::SetContent(CAgg fresh) {
  type_ = kResourceRSS;
  status_ = kStatusMerged;
  if (fresh.HasEntryByAtom(kItems.Get())) {
    CAgg& items = fresh.EntryByAtom(kItems.Get());
    if (items.GetKind() == kAggArray) {
      for (CAgg& item : items.AsArray()) {
        item.EntryByAtom(kIsRead.Get()) = CAgg(false);
        const std::string guid = TextAt(item, kGuid), hash = TextAt(item, kHash);
        std::int32_t old = -1;
        // An item with a guid is looked up by that alone: if the guid is not among the read ones,
        // its hash is not tried.
        if (!guid.empty()) {
          if (const auto found = readByGuid_.find(guid); found != readByGuid_.end())
            old = found->second;
        } else if (!hash.empty()) {
          if (const auto found = readByHash_.find(hash); found != readByHash_.end())
            old = found->second;
        }
        CAgg* before = Item(old);
        if (before == nullptr) continue;
        const bool unchanged =
            SameDate(*before, item) && TextAt(*before, kTitle) == TextAt(item, kTitle) &&
            TextAt(*before, kLink) == TextAt(item, kLink) && TextAt(*before, kHash) == hash;
        item.EntryByAtom(kIsRead.Get()) = CAgg(unchanged);
      }
    }
  }
  // Only now may the old content go: the loop reads it through `before`, and the maps still held
  // its indexes. IndexReadItems then has to run on the new items.
  content_ = std::move(fresh);
  ContentReplaced();
  IndexReadItems();
  feeds::SetText(content_, kURL, url_);
}

bool CResource::SaveContent() {
  // Content is held only while in use; without this check an unused resource would be written out
  // empty over its stored file.
  if (useCount_ <= 0 || content_.GetKind() == kAggEmpty) {
    error_ = "resource " + std::to_string(id_) + " has no content loaded to save";
    return false;
  }
  std::string document;
  try {
    // The writer gets a copy, so nothing it converts on the way can alter the content in memory.
    CAgg copy = content_;
    document = WriteFeedDocument(copy);
  } catch (const PRException& e) {
    error_ = std::string("cannot store resource ") + std::to_string(id_) + ": " + e.what();
    return false;
  }
  // Closing the written file orders the upload, and only of a whole write.
  std::string why;
  // Directs the notice from the file's close to this resource's own manager instead of the
  // plug-in's. It has to be set before the store and lasts until this method returns.
  const ScopedContentStored told([this](std::int32_t id, std::int32_t state) {
    manager_.SetState(id, state);
    manager_.SyncResources(id, false);
  });
  if (!StoreResourceContent(id_, document, why)) {
    error_ = why;
    return false;
  }
  return true;
}

void CResource::Acquire(std::int32_t count) {
  std::set<CResource*> visited;
  AcquireVisited(count, visited);
}

// Dependencies come first, so they are loaded before the resource that needs them. The visited set
// ends cycles and counts a shared dependency once: if A needs B and C, and both need D, Acquire(2)
// on A adds 2 to D, not 4.
void CResource::AcquireVisited(std::int32_t count, std::set<CResource*>& visited) {
  if (!visited.insert(this).second) return;
  // Walks a copy of the list, which stays valid if loading a dependency changes the original.
  for (CResource* dependency : std::vector<CResource*>(dependencies_))
    dependency->AcquireVisited(count, visited);
  if (useCount_ == 0 && count > 0 && type_ != kResourceOwnContent) LoadContent();
  useCount_ += count;
}

void CResource::Release(std::int32_t count) {
  std::set<CResource*> visited;
  ReleaseVisited(count, visited);
}

void CResource::ReleaseVisited(std::int32_t count, std::set<CResource*>& visited) {
  if (!visited.insert(this).second) return;
  // Never takes more than there is: with 2 uses and a count of 3, 2 are taken here and 2 is what
  // the dependencies are asked to give back. The count therefore cannot fall below zero.
  const std::int32_t taken = std::min(useCount_, count);
  for (CResource* dependency : std::vector<CResource*>(dependencies_))
    dependency->ReleaseVisited(taken, visited);
  useCount_ -= taken;
  // With `taken` at 0 the resource was already unused, and neither content nor serial is touched.
  // Own content is kept, as LoadContent could not bring it back.
  if (useCount_ == 0 && taken > 0 && type_ != kResourceOwnContent) {
    content_.Clear();
    ContentReplaced();
    readByGuid_.clear();
    readByHash_.clear();
  }
}

bool CResource::HasDependency(CResource* dependency) const {
  return std::find(dependencies_.begin(), dependencies_.end(), dependency) != dependencies_.end();
}

void CResource::AddDependency(CResource* dependency) {
  if (dependency == nullptr || HasDependency(dependency)) return;
  dependencies_.push_back(dependency);
  dependency->referrers_.insert(this);
  // A dependency joining late receives the uses this resource already has; RemoveDependency gives
  // the same number back.
  if (useCount_ > 0) dependency->Acquire(useCount_);
}

void CResource::RemoveDependency(CResource* dependency) {
  if (dependency == nullptr || !HasDependency(dependency)) return;
  // Observers are told while the link still exists, so they can still find the dependency in the
  // graph.
  for (CResourceManager::Observer* observer : manager_.observers())
    observer->DependencyRemoved(id_, dependency->id_);
  dependencies_.erase(std::remove(dependencies_.begin(), dependencies_.end(), dependency),
                      dependencies_.end());
  dependency->referrers_.erase(this);
  if (useCount_ > 0) dependency->Release(useCount_);
}

void CResource::SetDependencies(const std::vector<std::int32_t>& ids) {
  std::vector<CResource*> wanted;
  for (const std::int32_t id : ids)
    if (CResource* found = manager_.FindResource(id, true)) wanted.push_back(found);
  // Dependencies that stay are neither removed nor added again, since AddDependency ignores those
  // present, so their content is not dropped and reloaded. A repeated id is ignored the same way.
  for (CResource* old : std::vector<CResource*>(dependencies_))
    if (std::find(wanted.begin(), wanted.end(), old) == wanted.end()) RemoveDependency(old);
  for (CResource* dependency : wanted) AddDependency(dependency);
}

bool CResource::HasDescendant(CResource* target) {
  std::set<CResource*> visited;
  return HasDescendantVisited(target, visited);
}

bool CResource::HasDescendantVisited(CResource* target, std::set<CResource*>& visited) {
  // A resource counts as its own descendant here, unlike in CollectDescendantIds.
  if (this == target) return true;
  if (!visited.insert(this).second) return false;
  for (CResource* dependency : dependencies_)
    if (dependency->HasDescendantVisited(target, visited)) return true;
  return false;
}

void CResource::CollectDescendantIds(std::vector<std::int32_t>& ids) {
  // Starting with itself as visited keeps this resource out of the list even when a cycle leads
  // back to it.
  std::set<CResource*> visited{this};
  CollectVisited(ids, visited);
}

void CResource::CollectVisited(std::vector<std::int32_t>& ids, std::set<CResource*>& visited) {
  for (CResource* dependency : dependencies_) {
    if (!visited.insert(dependency).second) continue;
    ids.push_back(dependency->id_);
    dependency->CollectVisited(ids, visited);
  }
}

void CResource::EnumerateDescendants(CEnumerator& enumerator) {
  std::vector<std::int32_t> ids;
  CollectDescendantIds(ids);
  // Looked up again by id: a visit may change the graph (the manager's
  // records live as long as it does).
  for (const std::int32_t id : ids)
    if (CResource* resource = manager_.FindResource(id, false)) enumerator.Visit(*resource);
}

void CResource::CollectReferrerIds(std::vector<std::int32_t>& ids) const {
  for (const CResource* referrer : referrers_) ids.push_back(referrer->id_);
}

bool CResource::IsItemRead(std::int32_t index) {
  CAgg* item = Item(index);
  return item != nullptr && ItemIsRead(*item);
}

void CResource::SetItemRead(std::int32_t index, bool read) {
  CAgg* item = Item(index);
  // Setting the state an item already has does nothing, so observers hear of real changes only.
  if (item == nullptr || ItemIsRead(*item) == read) return;
  const std::string guid = TextAt(*item, kGuid), hash = TextAt(*item, kHash);
  if (read) {
    if (!guid.empty()) readByGuid_[guid] = index;
    if (!hash.empty()) readByHash_[hash] = index;
  } else {
    // Has to follow the mark: a guid left in the map would make SetContent treat the item as read
    // at the next refresh.
    readByGuid_.erase(guid);
    readByHash_.erase(hash);
  }
  item->EntryByAtom(kIsRead.Get()) = CAgg(read);
  for (CResourceManager::Observer* observer : manager_.observers())
    observer->ItemReadChanged(url_, index, read);
}

void CResource::SetAllItemsRead(bool read) {
  const std::int32_t count = ItemCount();
  bool changed = false;
  for (std::int32_t i = 0; i < count; ++i) {
    CAgg* item = Item(i);
    if (item == nullptr || ItemIsRead(*item) == read) continue;
    const std::string guid = TextAt(*item, kGuid), hash = TextAt(*item, kHash);
    if (read) {
      if (!guid.empty()) readByGuid_[guid] = i;
      if (!hash.empty()) readByHash_[hash] = i;
    } else {
      readByGuid_.erase(guid);
      readByHash_.erase(hash);
    }
    item->EntryByAtom(kIsRead.Get()) = CAgg(read);
    changed = true;
  }
  // One notice for the whole resource (index -1), however many items.
  if (changed)
    for (CResourceManager::Observer* observer : manager_.observers())
      observer->ItemReadChanged(url_, -1, read);
}

// Finds the item by guid, then by hash if the guid is empty or matches nothing. The maps answer at
// once for read items; the scan covers the unread ones and stops at the first match.
void CResource::MarkItemRead(const std::string& guid, const std::string& hash, bool read) {
  // Unread items are not in the maps; the first item of that guid or hash is.
  std::int32_t index = -1;
  const std::int32_t count = ItemCount();
  if (!guid.empty()) {
    if (const auto found = readByGuid_.find(guid); found != readByGuid_.end())
      index = found->second;
    for (std::int32_t i = 0; index < 0 && i < count; ++i)
      if (TextAt(*Item(i), kGuid) == guid) index = i;
  }
  if (index < 0 && !hash.empty()) {
    if (const auto found = readByHash_.find(hash); found != readByHash_.end())
      index = found->second;
    for (std::int32_t i = 0; index < 0 && i < count; ++i)
      if (TextAt(*Item(i), kHash) == hash) index = i;
  }
  if (index >= 0) SetItemRead(index, read);
}

std::int32_t CResource::GetUnreadCount() {
  // Without a use there are no items to count, so the number from the manager's record is given.
  if (useCount_ < 1) return unread_;
  std::int32_t unread = 0;
  const std::int32_t count = ItemCount();
  for (std::int32_t i = 0; i < count; ++i)
    if (!ItemIsRead(*Item(i))) ++unread;
  return unread;
}

void CResource::ApplyStoredReadStates() {
  const auto states = manager_.GetResourceReadState(id_);
  if (states.empty()) return;
  // One pass over the items builds the lookups for every stored state, so
  // restoring is linear in items plus states, not their product.
  std::unordered_map<std::string, std::int32_t> byGuid, byHash;
  const std::int32_t count = ItemCount();
  // Runs backwards so that the first of several items with the same guid or hash wins: for items 1
  // and 4, index 4 is stored first and then overwritten by 1.
  for (std::int32_t i = count - 1; i >= 0; --i) {
    CAgg& item = *Item(i);
    byGuid[TextAt(item, kGuid)] = i;
    byHash[TextAt(item, kHash)] = i;
  }
  // Items without a guid or hash were all filed under the empty text, which must not match a
  // stored state that lacks one.
  byGuid.erase("");
  byHash.erase("");
  for (const auto& [guid, hash] : states) {
    std::int32_t index = -1;
    if (const auto found = byGuid.find(guid); !guid.empty() && found != byGuid.end())
      index = found->second;
    else if (const auto byH = byHash.find(hash); !hash.empty() && byH != byHash.end())
      index = byH->second;
    // Each stored state means "read"; one whose item has left the feed finds no index and is
    // passed over.
    if (index >= 0) SetItemRead(index, true);
  }
}

void CResource::GetItemAttachmentIds(std::int32_t index, std::vector<std::int32_t>& ids) {
  if (useCount_ <= 0) return;
  if (type_ != kResourceRSS && type_ != kResourceAtom && type_ != kResourceOwnContent) return;
  CAgg* item = Item(index);
  if (item == nullptr || !item->HasEntryByAtom(kAttachment.Get())) return;
  const std::int32_t id = manager_.GetId(TextAt(item->EntryByAtom(kAttachment.Get()), kURL), true);
  // -1 means the manager has no id for that URL, and nothing is added.
  if (id != -1) ids.push_back(id);
}

}  // namespace vidadi
