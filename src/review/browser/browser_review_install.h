#pragma once
// The init and term steps of browser-based reviews: the Comments menu's
// item gets what it needs of the review code, and addresses the other
// running copy hands over are opened here.

namespace vidadi {

bool InstallBrowserReview();
bool RemoveBrowserReview();

}  // namespace vidadi
