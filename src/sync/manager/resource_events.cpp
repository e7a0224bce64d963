// What the synchronizer announces, applied on the main thread: changed
// resources, and servers that ask for credentials.
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <optional>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "net/credentials/internet_credential.h"
#include "net/runtime/pr_exception.h"
#include "net/uri/uri.h"
#include "sync/feeds/feed_document.h"
#include "sync/filesys/resource_content_file.h"
#include "sync/manager/credentials_prompt.h"
#include "sync/manager/resource_manager.h"
#include "sync/manager/resource_notifications.h"
#include "ui/alerts/alert_scope.h"

namespace vidadi {

namespace {

/// An idle call hands events over for at most this long, so a burst of
/// notifications never freezes the window.
constexpr auto kIdleBudget = std::chrono::milliseconds(500);
constexpr auto kCancelMemory = std::chrono::seconds(300);
constexpr std::int32_t kStatusNotModified = 304;
constexpr std::int32_t kStatusUnauthorized = 401;

}  // namespace

void CResourceManager::OnIdle() {
  if (launched_ > 0 && waitpid(launched_, nullptr, WNOHANG) == launched_) launched_ = -1;
  const auto start = std::chrono::steady_clock::now();
  std::deque<CMessage> messages = notifications_->Take();
  while (!messages.empty()) {
    const CommandText note = ParseCommand(messages.front().Text());
    messages.pop_front();
    if (note.name == "AuthenticationRequired")
      HandleAuthentication(note);
    else
      HandleChange(note);
    if (std::chrono::steady_clock::now() - start > kIdleBudget) break;
  }
  // What is left waits for the next call, ahead of anything newer.
  if (!messages.empty()) notifications_->PutBack(std::move(messages));
}

bool CResourceManager::ApplyChangeNotices() {
  std::deque<CMessage> messages = notifications_->Take();
  std::deque<CMessage> logins;
  for (CMessage& message : messages) {
    const CommandText note = ParseCommand(message.Text());
    if (note.name == "AuthenticationRequired")
      logins.push_back(std::move(message));
    else
      HandleChange(note);
  }
  const bool asked = !logins.empty();
  if (asked) notifications_->PutBack(std::move(logins));
  return asked;
}

void CResourceManager::HandleChange(const CommandText& note) {
  const std::int32_t id = std::atoi(note.Raw("id").c_str());
  const std::int32_t status = note.Has("status") ? std::atoi(note.Raw("status").c_str()) : 200;
  const auto cached = byId_.find(id);
  if (cached == byId_.end()) {
    CResource* made = FindResource(id, true);
    if (made != nullptr) made->set_status(status);
    for (Observer* observer : std::vector<Observer*>(observers_)) observer->ResourceAdded(id);
    return;
  }
  CResource& resource = *cached->second;
  resource.set_failure(note.Text("reason"));
  resource.set_changeEndedUpload(note.Has("sent"));
  if (status == kStatusNotModified)
    resource.set_status(resource.status() >= 200 && resource.status() < 400 ? resource.status()
                                                                            : 200);
  else
    resource.set_status(status);
  if (resource.useCount() <= 0) return;
  if (status != kStatusNotModified) {
    // The new download merged into what is shown: read items stay read.
    // Read through the synchronizer's file system; when it cannot be read
    // the content stays as it was until the next change.
    std::string bytes;
    std::string why;
    if (FetchResourceContent(id, bytes, why) != ContentFetch::kRead) bytes.clear();
    if (!bytes.empty()) {
      ParsedFeed parsed = ParseFeedDocument(bytes);
      resource.set_parseError(parsed.type == kResourceRSS || parsed.type == kResourceAtom ||
                                      parsed.type == kResourceOPML
                                  ? std::string()
                              : parsed.error.empty() ? std::string("it is not a feed")
                                                     : parsed.error);
      if (parsed.type == kResourceRSS || parsed.type == kResourceAtom) {
        const std::int32_t kept = resource.status();
        resource.SetContent(std::move(parsed.feed));
        resource.set_status(kept);
        resource.ApplyStoredReadStates();
      } else if (parsed.type == kResourceOPML) {
        resource.content() = std::move(parsed.feed);
        resource.ContentReplaced();
        resource.set_type(kResourceOPML);
      }
    }
    resource.SetDependencies(CurrentDependencies(resource, GetIdList(note.Raw("dependencies"))));
  }
  for (Observer* observer : std::vector<Observer*>(observers_))
    observer->ResourceChanged(id, resource.status(), resource.state());
}

std::vector<std::int32_t> CResourceManager::CurrentDependencies(
    CResource& resource, const std::vector<std::int32_t>& told) {
  bool drops = false;
  for (const CResource* dependency : resource.dependencies())
    drops = drops || std::find(told.begin(), told.end(), dependency->id()) == told.end();
  if (!drops) return told;
  // A notice's list was read when it was sent. A dependency linked since (a
  // reviewer's own feed, added while the folder's first listing was on its
  // way) would go on its word, and with it every later notice of that
  // resource. Before anything is unlinked, the synchronizer's list decides.
  const ResourceInfo now = GetResourceInfo(resource.id());
  return now.url.empty() ? told : now.dependencies;
}

void CResourceManager::ForgetCancelledLogins() {
  lastCancel_ = {};
  std::erase_if(authinfoCache_, [](const auto& entry) { return entry.second.empty(); });
}

void CResourceManager::HandleAuthentication(const CommandText& note) {
  const std::int32_t id = std::atoi(note.Raw("id").c_str());
  CResource* resource = FindResource(id, true);
  if (resource == nullptr) return;
  const std::string realm = note.Text("realm"), tried = note.Text("authinfo");
  auto refuse = [&] {
    resource->set_status(kStatusUnauthorized);
    resource->set_changeEndedUpload(true);  // nothing goes up without the login
    for (Observer* observer : std::vector<Observer*>(observers_))
      observer->ResourceChanged(id, kStatusUnauthorized, resource->state());
  };
  std::string server, keptInfo;
  try {
    InternetCredential stored(URI(resource->url()), realm);
    server = stored.server;
    if (stored.Find() && stored.AuthInfo() != tried) keptInfo = stored.AuthInfo();
  } catch (const PRException&) {
    refuse();  // no URL a credential could be kept for
    return;
  }
  // The keychain's login for this realm is handed over as it is: the
  // synchronizer looks its own up without the realm, and would not find it.
  if (!keptInfo.empty()) {
    SendCommand("AuthenticateResource", {{"id", std::to_string(id)}, {"authinfo", keptInfo}});
    return;
  }
  const std::string cacheKey = server + "\n" + realm;
  if (const auto cachedInfo = authinfoCache_.find(cacheKey);
      cachedInfo != authinfoCache_.end() && !cachedInfo->second.empty()) {
    if (cachedInfo->second != tried) {
      SendCommand("AuthenticateResource",
                  {{"id", std::to_string(id)}, {"authinfo", cachedInfo->second}});
      return;
    }
    authinfoCache_.erase(cachedInfo);  // it was just refused
  }
  // A prompt cancelled a moment ago is not shown again for every feed of
  // the same server.
  const auto now = std::chrono::steady_clock::now();
  if (lastCancel_ != std::chrono::steady_clock::time_point{} && now - lastCancel_ < kCancelMemory) {
    refuse();
    return;
  }
  InternetCredential asked(URI(resource->url()), realm);
  bool save = false;
  // The login is asked for over the window of the document that needs it.
  PDDoc owner = nullptr;
  for (Observer* observer : std::vector<Observer*>(observers_))
    if (owner == nullptr) owner = observer->DocumentOfResource(id);
  const VXDoc viewer = owner == nullptr ? nullptr : Guarded(static_cast<VXDoc>(nullptr), [&] {
    return gHost.verdView->DocOfPDDoc(owner);
  });
  std::optional<StAlertScope> scope;
  if (viewer != nullptr) scope.emplace(viewer);
  const bool given = PromptForCredentials(asked, save);
  scope.reset();
  if (!given) {
    lastCancel_ = now;
    authinfoCache_.emplace(cacheKey, "");
    refuse();
    return;
  }
  const std::string authinfo = asked.AuthInfo();
  authinfoCache_[cacheKey] = authinfo;  // in memory only, for this run
  SendCommand("AuthenticateResource", {{"id", std::to_string(id)}, {"authinfo", authinfo}});
}

}  // namespace vidadi
