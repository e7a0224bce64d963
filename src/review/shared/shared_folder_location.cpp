#include "review/shared/shared_folder_location.h"

#include "review/collab/review_locations.h"
#include "review/shared/shared_store_names.h"
#include "sync/manager/resource_manager.h"

namespace vidadi {

namespace {

/// The synchronizer's flag of a folder whose feeds it lists.
constexpr std::int32_t kListedFolder = 0x4;
constexpr std::int32_t kScript = 0x80;

}  // namespace

bool IsShareFolderURL(const std::string& url) {
  return url.rfind("smb://", 0) == 0 || url.rfind("file://///", 0) == 0;
}

std::string SynchronizerURLOf(const std::string& source, std::int32_t& status, MountPolicy policy,
                              std::string* problem) {
  status = 200;
  if (!IsShareFolderURL(source)) return source;
  if (!MountSMBURL(source, policy, &status, problem)) return {};
  const std::optional<CHostPath> local = PathOfURI(source, MountPolicy::kNone);
  if (!local || !local->HasPath()) {
    status = 500;
    return {};
  }
  std::string path = local->ToDIPathString();
  if (path.empty() || path.front() != '/') path.insert(path.begin(), '/');
  if (!source.empty() && source.back() == '/' && path.back() != '/') path += '/';
  return "file://" + path;
}

std::string BoundCommentFolderURL(const std::string& reviewKey, const std::string& source) {
  if (!IsShareFolderURL(source)) return source;
  CResourceManager* manager = CResourceManager::Get();
  if (manager == nullptr || reviewKey.empty()) return {};
  const std::int32_t review = manager->GetId(CollabStoreURN(reviewKey), true);
  if (review == -1) return {};
  // The store binds the folder of the share's mount beside the review's
  // document; the other resources there (a panel script, a comments feed)
  // are no listed folders.
  for (const std::int32_t id : manager->GetResourceInfo(review).dependencies) {
    const CResourceManager::ResourceInfo folder = manager->GetResourceInfo(id);
    if ((folder.flags & (kListedFolder | kScript)) == kListedFolder &&
        folder.url.rfind("file://", 0) == 0 && folder.url.ends_with('/'))
      return folder.url;
  }
  return {};
}

}  // namespace vidadi
