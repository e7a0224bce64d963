#pragma once
// The review status bars: which kind of review a document is in, said in a
// message bar above its pages with that review's toolbar. What each bar
// shows, and whether it shows for a document, from the document's review
// records. No host calls.

#include <array>
#include <cstdint>
#include <optional>

#include "string_ids.h"

namespace vidadi {

enum class ReviewStatusBar : std::int32_t {
  kOnline,         // a browser review
  kEmail,          // an e-mail review the user received
  kEmailThisCopy,  // a copy of such a document, found by its permanent identifier
  kApproval,       // an approval sent to the user
  kOffline,        // an offline copy of a review document
};
inline constexpr std::size_t kReviewStatusBarCount = 5;

struct ReviewStatusBarLook {
  const char* name;  // the command and the bar
  const char* icon;  // the large picture
  StringId message;  // "%docname%" is the document's name
  std::optional<StringId> instructions;
  const char* taskPanel;  // a how-to page, or null
  bool floating;          // the toolbar shows in the window, not in the bar
  const char* toolbar;
};

/// In the order the commands are registered.
extern const std::array<ReviewStatusBarLook, kReviewStatusBarCount> kReviewStatusBars;

/// A review record as the bars read it.
struct ReviewRecordFacts {
  std::int32_t workflowType = 0;
  std::int32_t direction = 0;  // 0: the user started the review
  std::int32_t score = 0;      // how the record matched (kMatch* bits)
};

/// What the bars know of one document.
struct DocReviewFacts {
  bool hasDoc = false;
  std::optional<ReviewRecordFacts> record;    // found without following proxies
  std::optional<ReviewRecordFacts> followed;  // found following them
  bool inOwnWindow = false;                   // shown by a window of ours, not an external one
  std::optional<std::int32_t> offlineScore;   // the offline record's match, when there is one
};

/// Whether the bar shows for the document.
bool IsReviewStatusBarActive(ReviewStatusBar bar, const DocReviewFacts& facts);

}  // namespace vidadi
