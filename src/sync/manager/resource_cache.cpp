// The resource manager's cache: records by id and by URL, their content
// and dependency graph, as the rest of the plug-in asks for them.
#include <ctime>

#include "core/agg/agg_containers.h"
#include "sync/feeds/feed_keys.h"
#include "sync/feeds/feed_values.h"
#include "sync/manager/resource_manager.h"

namespace vidadi {

// With create set, the only id that yields nullptr is -1, so a failed lookup's -1 can be passed
// straight in. Building a record makes its constructor ask the synchronizer about the id, which is
// why queries that should cost nothing pass false.
CResource* CResourceManager::FindResource(std::int32_t id, bool create) {
  if (const auto found = byId_.find(id); found != byId_.end()) return found->second.get();
  if (!create || id == -1) return nullptr;
  auto made = std::make_unique<CResource>(*this, id);
  CResource* resource = made.get();
  byId_[id] = std::move(made);
  // byId_ owns the record and byUrl_ only points at it, so an entry here must not outlive the one
  // in byId_. A resource without a URL can be found by id alone.
  if (!resource->url().empty()) byUrl_[resource->url()] = resource;
  if (resource->type() == kResourceScript || resource->type() == kResourceIcon) {
    // Scripts and icons are used as soon as they are known.
    NoteLoadOnStart();
    resource->Acquire(1);
  }
  return resource;
}

// An index outside 0 to ItemCount() - 1 gives the whole content instead of an item: with 3 items,
// 2 is the last one, while 3 and -1 both return the feed itself. The reference points into the
// cached content, so it must not be kept once that content is replaced.
CAgg& CResourceManager::GetItemContent(std::int32_t id, std::int32_t index) {
  CResource* resource = FindResource(id, true);
  if (resource == nullptr) return emptyContent_;
  CAgg& content = resource->content();
  if (index < 0 || index >= resource->ItemCount()) return content;
  return content.EntryByAtom(feed_keys::kItems.Get()).ElementAt(index);
}

// Passing true to GetId means that a cached URL no other resource refers to counts as unknown and
// gives the shared empty aggregate.
CAgg& CResourceManager::GetContentByURL(const std::string& url) {
  const std::int32_t id = GetId(url, true);
  return id == -1 ? emptyContent_ : GetContent(id);
}

CAgg& CResourceManager::GetItemContentByURL(const std::string& url, std::int32_t index) {
  const std::int32_t id = GetId(url, true);
  return id == -1 ? emptyContent_ : GetItemContent(id, index);
}

std::vector<std::int32_t> CResourceManager::GetItemAttachmentIds(std::int32_t id,
                                                                 std::int32_t index) {
  std::vector<std::int32_t> ids;
  if (CResource* resource = FindResource(id, true)) resource->GetItemAttachmentIds(index, ids);
  return ids;
}

CAgg& CResourceManager::GetContent(std::int32_t id) {
  CResource* resource = FindResource(id, true);
  return resource != nullptr ? resource->content() : emptyContent_;
}

// Looks in the cache without creating a record. An unknown id gives 0, which is also the serial a
// new record starts with.
std::uint64_t CResourceManager::GetContentSerial(std::int32_t id) const {
  const auto found = byId_.find(id);
  return found != byId_.end() ? found->second->contentSerial() : 0;
}

std::int32_t CResourceManager::GetItemCount(std::int32_t id) {
  CResource* resource = FindResource(id, true);
  return resource != nullptr ? resource->ItemCount() : 0;
}

std::int32_t CResourceManager::GetUnreadCount(std::int32_t id) {
  CResource* resource = FindResource(id, true);
  return resource != nullptr ? resource->GetUnreadCount() : 0;
}

bool CResourceManager::IsItemRead(std::int32_t id, std::int32_t index) {
  CResource* resource = FindResource(id, true);
  return resource != nullptr && resource->IsItemRead(index);
}

std::int32_t CResourceManager::GetResourceType(std::int32_t id) {
  CResource* resource = FindResource(id, true);
  return resource != nullptr ? resource->type() : 0;
}

std::int32_t CResourceManager::GetState(std::int32_t id) {
  CResource* resource = FindResource(id, true);
  return resource != nullptr ? resource->state() : 0;
}

// Asks nothing of the synchronizer: an id without a record is answered as 404, and no record is
// made for it.
std::int32_t CResourceManager::GetStatus(std::int32_t id) {
  const auto found = byId_.find(id);
  return found == byId_.end() ? 404 : found->second->status();
}

std::vector<std::int32_t> CResourceManager::GetDependencyIds(std::int32_t id) {
  std::vector<std::int32_t> ids;
  if (CResource* resource = FindResource(id, true))
    for (CResource* dependency : resource->dependencies()) ids.push_back(dependency->id());
  return ids;
}

std::vector<std::int32_t> CResourceManager::GetAllDependencyIds(std::int32_t id) {
  std::vector<std::int32_t> ids;
  if (CResource* resource = FindResource(id, true)) resource->CollectDescendantIds(ids);
  return ids;
}

std::vector<std::int32_t> CResourceManager::GetReferrerIds(std::int32_t id) {
  std::vector<std::int32_t> ids;
  if (CResource* resource = FindResource(id, true)) resource->CollectReferrerIds(ids);
  return ids;
}

std::string CResourceManager::GetParseError(std::int32_t id) {
  CResource* resource = FindResource(id, false);
  return resource == nullptr ? std::string() : resource->parseError();
}

bool CResourceManager::ChangeEndedUpload(std::int32_t id) {
  CResource* resource = FindResource(id, false);
  return resource != nullptr && resource->changeEndedUpload();
}

std::string CResourceManager::GetFailureReason(std::int32_t id) {
  CResource* resource = FindResource(id, false);
  return resource == nullptr ? std::string() : resource->failure();
}

// Neither record is created, since two resources that are not both cached have no link to follow
// here. The indirect search starts at the dependencies, not at the resource itself.
bool CResourceManager::DependsOn(std::int32_t id, std::int32_t other, bool direct) {
  CResource* resource = FindResource(id, false);
  CResource* target = FindResource(other, false);
  if (resource == nullptr || target == nullptr) return false;
  if (direct) return resource->HasDependency(target);
  for (CResource* dependency : resource->dependencies())
    if (dependency->HasDescendant(target)) return true;
  return false;
}

// The visitor overwrites its status at each failure, so the last one met wins: dependencies
// visited with 200, 404 and 500 give 500. Without a failure, or without any dependency, the answer
// is 200; 404 also stands for an id that has no record.
std::int32_t CResourceManager::GetDependencyStatus(std::int32_t id) {
  CResource* resource = FindResource(id, false);
  if (resource == nullptr) return 404;
  struct Failures : CResource::CEnumerator {
    std::int32_t status = 200;
    void Visit(CResource& dependency) override {
      if (!IsSuccessStatus(dependency.status())) status = dependency.status();
    }
  } failures;
  resource->EnumerateDescendants(failures);
  return failures.status;
}

bool CResourceManager::HasDependencies(std::int32_t id) {
  const CResource* resource = FindResource(id, false);
  return resource != nullptr && !resource->dependencies().empty();
}

// Adds one use, which ReleaseContent takes away again, so calls have to be paired. Releasing an
// unknown id does nothing, as there is no use to give back.
void CResourceManager::LoadContent(std::int32_t id) {
  if (CResource* resource = FindResource(id, true)) resource->Acquire(1);
}

void CResourceManager::ReleaseContent(std::int32_t id) {
  if (CResource* resource = FindResource(id, false)) resource->Release(1);
}

void CResourceManager::SetContent(std::int32_t id, CAgg aggregate, std::int32_t type) {
  CResource* resource = FindResource(id, true);
  if (resource == nullptr) return;
  resource->SetContent(std::move(aggregate));
  if (type != 0) resource->set_type(type);
  // The loop runs over a copy of the list, so an observer may add or remove observers from inside
  // its callback without invalidating the iteration.
  for (Observer* observer : std::vector<Observer*>(observers_))
    observer->ResourceChanged(id, resource->status(), resource->state());
}

// Replaces the content with the given aggregate, stamped with the current time, then has it
// published. When only the saving fails, the cache already holds the new content and the observers
// have been told of it; why then carries the resource's error.
bool CResourceManager::UpdateFromAggregate(std::int32_t id, CAgg& aggregate, std::string& why) {
  using namespace feed_keys;
  CResource* resource = FindResource(id, true);
  // The connection is tested after the lookup because creating a record talks to the synchronizer,
  // which can itself establish the connection.
  if (resource == nullptr || !connected_) {
    why = "the synchronizer cannot be reached";
    return false;
  }
  // A named object, so that it lives until the function returns and spans both the replacement and
  // the save.
  const ResourceContentUse use(*this, id);
  CAgg merged = aggregate;
  for (CachedAtom* key : {&kTitle, &kLink, &kDescription, &kExtension})
    if (aggregate.HasEntryByAtom(key->Get()))
      merged.EntryByAtom(key->Get()) = aggregate.EntryByAtom(key->Get());
  // The modification date is in UTC. The C library counts years from 1900 and months from 0, so
  // tm_year 100 with tm_mon 11 becomes year 2000, month 12.
  DateTimeRec now{};
  const std::time_t seconds = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  now.year = static_cast<std::int16_t>(utc.tm_year + 1900);
  now.month = static_cast<std::int16_t>(utc.tm_mon + 1);
  now.day = static_cast<std::int16_t>(utc.tm_mday);
  now.hour = static_cast<std::int16_t>(utc.tm_hour);
  now.minute = static_cast<std::int16_t>(utc.tm_min);
  now.second = static_cast<std::int16_t>(utc.tm_sec);
  merged.EntryByAtom(kModDate.Get()) = CAgg(now);
  // Type 0 leaves the resource's type as it is.
  SetContent(id, std::move(merged), 0);
  if (!resource->SaveContent()) {
    why = resource->error();
    return false;
  }
  return true;
}

// Observers are not owned. One that is added twice is called twice and has to be removed twice,
// because RemoveObserver drops only the first match.
void CResourceManager::AddObserver(Observer* observer) { observers_.push_back(observer); }

void CResourceManager::RemoveObserver(Observer* observer) {
  for (auto it = observers_.begin(); it != observers_.end(); ++it)
    if (*it == observer) {
      // Erasing invalidates the iterator, so the loop must be left at once.
      observers_.erase(it);
      return;
    }
}

}  // namespace vidadi
