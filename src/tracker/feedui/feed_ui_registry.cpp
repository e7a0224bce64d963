#include "feed_ui_registry.h"

#include "host_error.h"

namespace vidadi {

namespace {
/// The name of the built-in UI, which answers for unknown names.
constexpr const char* kDefaultName = "";
}  // namespace

FeedUIRegistry& FeedUIRegistry::Instance() {
  static FeedUIRegistry registry;
  return registry;
}

FeedUIRegistry::FeedUIRegistry() : default_(std::make_unique<CRSSFeedUI>(kDefaultName)) {}

FeedUIRegistry::~FeedUIRegistry() = default;

void FeedUIRegistry::Register(const std::string& name, std::unique_ptr<CRSSFeedUI> ui) {
  if (ui == nullptr) RaiseHostError(kErrBadParameter);
  const auto old = uis_.find(name);
  if (old != uis_.end()) {
    old->second->Deactivate();
    old->second = std::move(ui);
    return;
  }
  CRSSFeedUI& added = *uis_.emplace(name, std::move(ui)).first->second;
  added.DidLoad();
}

void FeedUIRegistry::Clear() {
  for (auto& [name, ui] : uis_) ui->Deactivate();
  uis_.clear();
}

std::vector<std::string> FeedUIRegistry::GetNames() const {
  std::vector<std::string> names;
  names.reserve(uis_.size());
  for (const auto& [name, ui] : uis_) names.push_back(name);
  return names;
}

CRSSFeedUI& FeedUIRegistry::Get(const std::string& name) {
  const auto found = uis_.find(name);
  return found != uis_.end() ? *found->second : *default_;
}

CRSSFeedUI& FeedUIRegistry::GetDefaultUI() { return *default_; }

bool IsLocalOrUrnUrl(const std::string& name) {
  return name.starts_with("local://") || name.starts_with("urn://");
}

}  // namespace vidadi
