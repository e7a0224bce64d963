#include "review/servers/review_info.h"

#include <sstream>

#include "core/agg/agg_containers.h"
#include "core/host/cached_atom.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "core/text/text_string.h"
#include "review/shared/shared_folder_location.h"
#include "review/workflow/utf8_texts.h"
#include "review/workflow/workflow_info.h"
#include "soap/xml/xml_text.h"
#include "sync/feeds/feed_keys.h"

namespace vidadi {

namespace {

constexpr std::int32_t kConnected = 200;
constexpr std::int32_t kEmailField = 3;

std::string UserEmail() {
  CHostText email;
  email.EnsureText();
  gHost.verdView->GetIdentityField(kEmailField, email.get());
  return ReviewUtf8(email);
}

std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

/// The entry of a dictionary whose key's local name (after the last ":")
/// is `name`; the review namespace is whatever the writer used.
CAgg* ByLocalName(CAgg& dict, const char* name) {
  if (dict.GetKind() != kAggStringDict) return nullptr;
  const std::string wanted = std::string(":") + name;
  for (auto& [key, value] : dict.AsStringDict()) {
    const std::string text = Utf8Of(key.get());
    if (text == name || (text.size() > wanted.size() && text.ends_with(wanted))) return &value;
  }
  return nullptr;
}

std::string TextOf(CAgg* value) {
  if (value == nullptr || value->GetKind() == kAggEmpty) return {};
  CAgg copy(*value);
  if (copy.GetKind() == kAggArray) return {};
  return Utf8Of(copy.AsTextString());
}

CAgg TextValue(const std::string& utf8) {
  const CTextStringPtr text = TextFromUtf8(utf8);
  return CAgg(text.get());
}

bool IsTrue(CAgg* value) {
  const std::string text = Lower(TextOf(value));
  return text == "true" || text == "1" || text == "yes";
}

/// Addresses of a ";"-separated list, trimmed, without empty ones.
std::set<std::string> SplitAddresses(const std::string& list) {
  std::set<std::string> addresses;
  std::stringstream stream(list);
  std::string part;
  while (std::getline(stream, part, ';')) {
    const std::size_t first = part.find_first_not_of(" \t");
    const std::size_t last = part.find_last_not_of(" \t");
    if (first != std::string::npos) addresses.insert(part.substr(first, last - first + 1));
  }
  return addresses;
}

}  // namespace

CJSReviewInfo::CJSReviewInfo(std::string reviewID) : reviewID_(std::move(reviewID)) {
  CWorkflowInfo* record = Record();
  if (record != nullptr) {
    shared_ = record->GetWorkflowType() == WorkflowType::kShared;
    if (shared_) reviewURL_ = record->GetString("commentSource").value_or("");
  }
  CWorkflowMgr::GetInstance().AddObserver(this);
  if (shared_ && !reviewURL_.empty()) {
    resources_ = CResourceManager::Get();
    if (resources_ != nullptr) {
      resources_->AddObserver(this);
      FolderId();
    }
  }
}

std::int32_t CJSReviewInfo::FolderId() {
  if (resourceId_ < 0 && resources_ != nullptr) {
    // A share's folder is kept by its mount's URL, known once a store bound it.
    const std::string folder = BoundCommentFolderURL(reviewID_, reviewURL_);
    if (!folder.empty()) resourceId_ = resources_->GetId(folder, false);
  }
  return resourceId_;
}

CJSReviewInfo::~CJSReviewInfo() {
  if (CWorkflowMgr::HasInstance()) CWorkflowMgr::GetInstance().RemoveObserver(this);
  // The manager may have ended first (the engine collects late).
  if (resources_ != nullptr && CResourceManager::Get() == resources_)
    resources_->RemoveObserver(this);
}

CWorkflowInfo* CJSReviewInfo::Record() const {
  if (!CWorkflowMgr::HasInstance()) return nullptr;
  return CWorkflowMgr::GetInstance().FindWorkflowInfoByID(reviewID_);
}

void CJSReviewInfo::Changed() {
  fresh_ = false;
  if (onChange_) onChange_();
}

void CJSReviewInfo::ResourceChanged(std::int32_t id, std::int32_t, std::int32_t) {
  if (resources_ == nullptr) return;
  if (FolderId() < 0) return;
  if (id == resourceId_ || resources_->DependsOn(resourceId_, id, true)) Changed();
}

void CJSReviewInfo::DependencyRemoved(std::int32_t id, std::int32_t) {
  if (resourceId_ >= 0 && id == resourceId_) Changed();
}

void CJSReviewInfo::ReadAddresses(CWorkflowInfo& record) {
  to_ = SplitAddresses(record.GetString("to").value_or(""));
  cc_ = SplitAddresses(record.GetString("cc").value_or(""));
}

bool CJSReviewInfo::ReviewerSummaryFromFeed(CAgg& feed) {
  if (feed.GetKind() != kAggAtomDict || !feed.HasEntryByAtom(feed_keys::kExtension.Get()))
    return false;
  CAgg* info = ByLocalName(feed.EntryByAtom(feed_keys::kExtension.Get()), "reviewInfo");
  CAgg* reviewer = info == nullptr ? nullptr : ByLocalName(*info, "reviewer");
  if (reviewer == nullptr) return false;
  const std::string email = TextOf(ByLocalName(*reviewer, "email"));
  if (email.empty()) return false;
  Summary summary;
  std::int32_t count = 0;
  std::int32_t unread = 0;
  summary.values["cCorporation"] = TextValue(TextOf(ByLocalName(*reviewer, "corporation")));
  summary.values["cTitle"] = TextValue(TextOf(ByLocalName(*reviewer, "title")));
  summary.values["cStatus"] = TextValue("Uninvited");
  const std::string name = TextOf(ByLocalName(*reviewer, "displayName"));
  summary.values["cName"] = TextValue(name.empty() ? email : name);
  summary.values["bIsAdmin"] = CAgg(IsTrue(ByLocalName(*reviewer, "isAdmin")));
  summary.values["cState"] = TextValue(TextOf(ByLocalName(*reviewer, "reviewState")));
  if (email == initiatorEmail_) initiatorName_ = name.empty() ? email : name;
  if (feed.HasEntryByAtom(feed_keys::kItems.Get())) {
    CAgg& items = feed.EntryByAtom(feed_keys::kItems.Get());
    if (items.GetKind() == kAggArray) {
      for (CAgg& item : items.AsArray()) {
        ++count;
        const bool read = item.GetKind() == kAggAtomDict &&
                          item.HasEntryByAtom(feed_keys::kIsRead.Get()) &&
                          CAgg(item.EntryByAtom(feed_keys::kIsRead.Get())).AsBool();
        if (!read) ++unread;
      }
    }
  }
  comments_ += count;
  newComments_ += unread;
  summary.values["nComments"] = CAgg(count);
  summary.values["nNewComments"] = CAgg(unread);
  summary.values["bIsCurrentReviewer"] = CAgg(email == userEmail_);
  summary.values["bHasParticipated"] = CAgg(true);
  reviewers_[email] = std::move(summary);
  return email != userEmail_;
}

void CJSReviewInfo::Refresh() {
  if (fresh_) return;
  comments_ = 0;
  newComments_ = 0;
  reviewers_.clear();
  connectionStatus_ = kConnected;
  connectedOnce_ = false;
  newReviewers_ = 0;
  initiatorName_.clear();
  userEmail_ = UserEmail();
  CWorkflowInfo* record = Record();
  if (record == nullptr) return;
  const std::string from = record->GetString("from").value_or("");
  initiatorEmail_ = !from.empty() && from != userEmail_ ? from : userEmail_;
  ReadAddresses(*record);
  if (shared_ && resources_ != nullptr && CResourceManager::Get() == resources_) {
    FolderId();
    std::int32_t others = 0;
    if (resourceId_ >= 0) {
      for (const std::int32_t child : resources_->GetAllDependencyIds(resourceId_)) {
        // Every reviewer's feed the synchronizer read; other files of the
        // folder (attachments, feeds that did not parse) tell no reviewer.
        const std::int32_t type = resources_->GetResourceType(child);
        if (type != kResourceRSS && type != kResourceAtom) continue;
        const ResourceContentUse use(*resources_, child);
        CAgg feed = resources_->GetContent(child);
        if (feed.GetKind() == kAggAtomDict) {
          // The items as the manager hands them out, with their read marks.
          CAggArray items;
          const std::int32_t count = resources_->GetItemCount(child);
          for (std::int32_t i = 0; i < count; ++i) {
            CAgg item = resources_->GetItemContent(child, i);
            if (item.GetKind() != kAggAtomDict) item.AsAtomDict();
            item.EntryByAtom(feed_keys::kIsRead.Get()) = CAgg(resources_->IsItemRead(child, i));
            items.PushBack(std::move(item));
          }
          feed.EntryByAtom(feed_keys::kItems.Get()).AsArray() = std::move(items);
        }
        if (feed.GetKind() != kAggEmpty && ReviewerSummaryFromFeed(feed)) ++others;
        const std::int32_t status = resources_->GetStatus(child);
        if (status >= 200 && status < 400) connectionStatus_ = status;
        connectedOnce_ = true;
      }
    }
    newReviewers_ = std::max(0, others - record->GetInt("numReviewers", 0));
  }
  for (const std::string& address : to_)
    SummaryOf(address).values["cStatus"] = TextValue("Required");
  for (const std::string& address : cc_)
    SummaryOf(address).values["cStatus"] = TextValue("Optional");
  if (!initiatorEmail_.empty())
    SummaryOf(initiatorEmail_).values["cStatus"] = TextValue("Initiator");
  if (initiatorName_.empty()) initiatorName_ = initiatorEmail_;
  fresh_ = true;
}

std::int32_t CJSReviewInfo::comments() {
  Refresh();
  return comments_;
}
std::int32_t CJSReviewInfo::newComments() {
  Refresh();
  return newComments_;
}
std::int32_t CJSReviewInfo::connectionStatus() {
  Refresh();
  return connectionStatus_;
}
bool CJSReviewInfo::hasEverConnected() {
  Refresh();
  return connectedOnce_;
}
std::int32_t CJSReviewInfo::newReviewers() {
  Refresh();
  return newReviewers_;
}
const std::string& CJSReviewInfo::initiatorEmail() {
  Refresh();
  return initiatorEmail_;
}
const std::string& CJSReviewInfo::initiatorName() {
  Refresh();
  return initiatorName_;
}

CAgg CJSReviewInfo::reviewers() {
  Refresh();
  CAgg all;
  all.AsStringDict();
  for (auto& [email, summary] : reviewers_) {
    CAgg entry;
    entry.AsStringDict();
    for (auto& [key, value] : summary.values) entry.EntryByName(key.c_str()) = value;
    const CTextStringPtr key = TextFromUtf8(email);
    all.EntryByTextKey(key.get()) = std::move(entry);
  }
  return all;
}

}  // namespace vidadi
