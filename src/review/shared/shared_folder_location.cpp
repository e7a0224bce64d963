#include "review/shared/shared_folder_location.h"

#include "review/collab/review_locations.h"

namespace vidadi {

std::string SynchronizerURLOf(const std::string& source, std::int32_t& status) {
  status = 200;
  const bool share = source.rfind("smb://", 0) == 0 || source.rfind("file://///", 0) == 0;
  if (!share) return source;
  if (!MountSMBURL(source, MountPolicy::kStored, &status)) return {};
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

}  // namespace vidadi
