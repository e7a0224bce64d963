#pragma once
// Where the synchronizer reaches a review's comment folder: web and file
// URLs as they are; an SMB share's folder through the share's mount on
// this machine (mounted with the keychain's login when it is not yet), as
// the file URL of its local folder. Main thread; mounting may wait for the
// system's answer.

#include <cstdint>
#include <string>

#include "review/collab/review_locations.h"

namespace vidadi {

/// Whether `url` names a folder on an SMB share ("smb://", "file://///").
bool IsShareFolderURL(const std::string& url);

/// The URL the synchronizer is given for `source`; "" (with `status` the
/// share connection's answer: 401, 404, 500, and `problem` when given, why)
/// when a share cannot be mounted. `policy` says whether the user may be
/// asked for the share's login.
std::string SynchronizerURLOf(const std::string& source, std::int32_t& status,
                              MountPolicy policy = MountPolicy::kStored,
                              std::string* problem = nullptr);

/// The URL under which the synchronizer keeps the comment folder `source`
/// of the shared review `reviewKey`, without mounting anything: web and
/// file folders as they are; a share's folder as the mount's file URL that
/// the review's store bound below the review's resource. "" when no store
/// has bound the share's folder for this user yet, or without a
/// synchronizer. Main thread; asks the synchronizer.
std::string BoundCommentFolderURL(const std::string& reviewKey, const std::string& source);

}  // namespace vidadi
