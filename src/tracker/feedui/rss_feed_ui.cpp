#include "rss_feed_ui.h"

#include <utility>

namespace vidadi {

CRSSFeedUI::CRSSFeedUI(std::string name) : name_(std::move(name)) {}

std::string CRSSFeedUI::GetName() const { return name_; }

VerdMenu CRSSFeedUI::GetInitiateMenu() { return nullptr; }

}  // namespace vidadi
