#include "tracker/feedui/feed_ui_registry.h"

#include <algorithm>

#include "core/host/host_error.h"

namespace vidadi {

namespace {
/// The name of the built-in panel, which answers for unknown names.
constexpr const char* kDefaultName = "urn://vidadi.example/Tracker/DefaultUI";
}  // namespace

FeedUIRegistry& FeedUIRegistry::Instance() {
  static FeedUIRegistry registry;
  return registry;
}

FeedUIRegistry::FeedUIRegistry() : default_(std::make_unique<CRSSFeedUI>(kDefaultName)) {}

FeedUIRegistry::~FeedUIRegistry() = default;

void FeedUIRegistry::Register(const std::string& name, std::unique_ptr<CRSSFeedUI> ui) {
  if (ui == nullptr) RaiseHostError(kErrBadParameter, "a feed view needs its view");
  const auto old = uis_.find(name);
  if (old != uis_.end()) {
    if (active_ == old->second.get()) {
      old->second->Deactivate();
      active_ = nullptr;
    }
    if (!unloadTold_) old->second->WillUnload();
    old->second = std::move(ui);
    for (CRSSFeedUIObserver* observer : std::vector(observers_)) observer->PanelReplaced(name);
    return;
  }
  CRSSFeedUI& added = *uis_.emplace(name, std::move(ui)).first->second;
  added.DidLoad();
  for (CRSSFeedUIObserver* observer : std::vector(observers_)) observer->PanelAdded(name);
}

bool FeedUIRegistry::Remove(const std::string& name) {
  const auto found = uis_.find(name);
  if (found == uis_.end()) return false;
  const std::unique_ptr<CRSSFeedUI> gone = std::move(found->second);
  uis_.erase(found);
  if (active_ == gone.get()) {
    gone->Deactivate();
    active_ = nullptr;
  }
  if (!unloadTold_) gone->WillUnload();
  for (CRSSFeedUIObserver* observer : std::vector(observers_)) observer->PanelReplaced(name);
  return true;
}

void FeedUIRegistry::Clear() {
  for (auto& [name, ui] : uis_) {
    ui->Deactivate();
    if (!unloadTold_) ui->WillUnload();
  }
  if (active_ != default_.get()) active_ = nullptr;
  uis_.clear();
}

void FeedUIRegistry::TellUnloading() {
  if (unloadTold_) return;
  unloadTold_ = true;
  for (auto& [name, ui] : uis_) ui->WillUnload();
  for (auto& [name, ui] : uis_) ui->ReleaseScripts();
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

void FeedUIRegistry::SetActive(CRSSFeedUI* ui) {
  if (active_ == ui) return;
  CRSSFeedUI* before = active_;
  active_ = ui;
  if (before != nullptr) before->Deactivate();
}

void FeedUIRegistry::DetachAll() {
  for (auto& [name, ui] : uis_) ui->Detach();
  default_->Detach();
  active_ = nullptr;
}

void FeedUIRegistry::AddObserver(CRSSFeedUIObserver* observer) {
  RemoveObserver(observer);
  observers_.push_back(observer);
}

void FeedUIRegistry::RemoveObserver(CRSSFeedUIObserver* observer) {
  const auto found = std::find(observers_.begin(), observers_.end(), observer);
  if (found != observers_.end()) observers_.erase(found);
}

}  // namespace vidadi
