#pragma once
// The Collab members of a browser-based review's start (its wizard's calls).

#include <cstddef>

#include "review/collab/collab_call.h"

namespace vidadi {

extern const CollabMember kBrowserReviewMembers[];
extern const std::size_t kBrowserReviewMemberCount;

}  // namespace vidadi
