/*
 * Holds the fixed look of each review status bar and decides from a document's facts whether a bar
 * shows. The table and the rule share one numbering, the values of ReviewStatusBar. Both depend
 * only on what is passed in, so a caller gathers the facts first and may ask about each bar
 * separately.
 */
#include "review/status/review_status_bars.h"

#include "review/workflow/doc_data_store.h"
#include "review/workflow/workflow_info.h"

namespace vidadi {

namespace {

constexpr auto kBrowserType = static_cast<std::int32_t>(WorkflowType::kBrowser);
constexpr auto kEmailType = static_cast<std::int32_t>(WorkflowType::kEmail);
constexpr auto kApprovalType = static_cast<std::int32_t>(WorkflowType::kApproval);

}  // namespace

// Row order must match ReviewStatusBar, because a row's index is cast to that type when its bar is
// described.
const std::array<ReviewStatusBarLook, kReviewStatusBarCount> kReviewStatusBars{{
    {"ReviewingOnlineStatus", "C_OnlineReview_Xl_N.png", IDS_STATUS_ONLINE_REVIEWING_TIP,
     IDS_STATUS_ONLINE_REVIEWING_HELP, nullptr, true, "Commenting"},
    {"ReviewingEmailStatus", "C_EmailReview_Xl_N.png", IDS_STATUS_EMAIL_REVIEWING_TIP, std::nullopt,
     "Review05.html", false, "EBRMDCE"},
    {"ReviewingEmailThisCopyStatus", "C_EmailReview_Xl_N.png",
     IDS_STATUS_EMAIL_REVIEWING_THIS_COPY_TIP, std::nullopt, nullptr, false, "EBRMDCE"},
    {"ReviewingApprovalStatus", "A_J_Signoff_Lg_N.png", IDS_STATUS_APPROVAL_REVIEWING_TIP,
     std::nullopt, "Signoff05.html", false, "ApprovalTB"},
    {"ReviewingOfflineStatus", "C_OfflineReview_Xl_N.png", IDS_STATUS_OFFLINE_REVIEWING_TIP,
     std::nullopt, nullptr, true, "Commenting"},
}};

bool IsReviewStatusBarActive(ReviewStatusBar bar, const DocReviewFacts& facts) {
  // The initiator's own copy is no document under review.
  if (!facts.hasDoc || (facts.record && facts.record->direction == 0)) return false;
  switch (bar) {
    case ReviewStatusBar::kEmail:
      return facts.record && facts.record->workflowType == kEmailType;
    case ReviewStatusBar::kEmailThisCopy:
      // Needs the direct lookup to have failed, so this bar and kEmail never show together. The
      // score is a set of bits: other matches may be set beside the permanent one.
      return !facts.record && facts.followed && (facts.followed->score & kMatchPermanent) != 0 &&
             facts.followed->workflowType == kEmailType && facts.followed->direction == 1;
    case ReviewStatusBar::kApproval:
      return facts.record && facts.record->workflowType == kApprovalType;
    case ReviewStatusBar::kOffline:
      // Does not look at the review record's type, so it can hold beside another bar.
      return facts.inOwnWindow && facts.offlineScore && (*facts.offlineScore & kMatchIDString) != 0;
    case ReviewStatusBar::kOnline:
      // The document of a browser review, in whichever of our windows.
      return facts.record && facts.record->workflowType == kBrowserType;
  }
  return false;
}

}  // namespace vidadi
