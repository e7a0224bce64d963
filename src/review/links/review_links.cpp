#include "review/links/review_links.h"

namespace vidadi {

namespace {
constexpr const char* kReviewCommand = "verdant:Review?";
}  // namespace

std::string MakeReviewOpenURL(const std::string& id) {
  return std::string(kReviewCommand) + "open=" + id;
}

}  // namespace vidadi
