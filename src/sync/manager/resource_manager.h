#pragma once
// CResourceManager: the plug-in's one client of the synchronizer program.
// It starts the program when needed (posix_spawn, never a shell), keeps
// the command and notification channels connected, turns requests into
// command texts, and mirrors the resources in a cache of CResource records
// whose changes observers hear of. Main thread only, except the
// notification thread, which only queues what it receives.

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "core/agg/agg.h"
#include "qshft_table.h"
#include "sync/channel/shared_memory_channel.h"
#include "sync/manager/resource.h"
#include "sync/wire/command_text.h"
#include "verd_icons.h"
#include "verd_types.h"

namespace vidadi {

class CResourceManager {
 public:
  /// Told about changes, on the main thread, in registration order.
  class Observer {
   public:
    virtual ~Observer() = default;
    virtual void ResourceAdded(std::int32_t /*id*/) {}
    virtual void ItemReadChanged(const std::string& /*url*/, std::int32_t /*index*/,
                                 bool /*read*/) {}
    virtual void DependencyRemoved(std::int32_t /*id*/, std::int32_t /*dependency*/) {}
    virtual void ResourceChanged(std::int32_t /*id*/, std::int32_t /*status*/,
                                 std::int32_t /*state*/) {}
    /// The document a resource is fetched for (its login is asked for over
    /// that document's window), or null when it is not this observer's.
    virtual PDDoc DocumentOfResource(std::int32_t /*id*/) { return nullptr; }
  };

  struct ResourceInfo {
    std::string url;
    std::int32_t flags = 0;
    std::int32_t status = 0;
    std::string unread;
    std::vector<std::int32_t> dependencies;
  };

  /// The one manager, or null before the init step and after the term step.
  static CResourceManager* Get();
  /// Init and term steps of the plug-in.
  static bool CreateInstance();
  static bool DestroyInstance();
  /// Whether the user takes part in a shared review: its comment feeds make the first run start
  /// the synchronizer at once. The review code registers the answer at start-up; until then no
  /// review counts. Main thread.
  using SharedReviewTest = bool (*)();
  static void SetSharedReviewTest(SharedReviewTest test);

  CResourceManager();
  ~CResourceManager();  // shuts down: interrupts and joins the listener
  CResourceManager(const CResourceManager&) = delete;
  CResourceManager& operator=(const CResourceManager&) = delete;

  /// Connects (starting the synchronizer when needed) unless connected.
  /// Answers whether the synchronizer can be reached.
  bool EnsureConnected();
  bool connected() const { return connected_; }
  bool runtimeStarted() const { return runtimeStarted_; }
  /// Sends a command and answers its parsed answer; an empty answer when
  /// it failed. An interrupted command reconnects and is sent once more.
  CommandText SendCommand(const std::string& name, const CommandParams& params = {});

  // Commands (ids are the synchronizer's; -1 is none).
  std::int32_t CreateRootResource(const std::string& urn);
  std::int32_t GetId(const std::string& url, bool referencedOnly);
  std::int32_t AddResource(std::int32_t parent, const std::string& url, std::int32_t state,
                           std::int32_t flags);
  void RemoveResource(std::int32_t parent, std::int32_t id);
  void SetState(std::int32_t id, std::int32_t state);
  void SyncResources(std::int32_t id, bool withDependencies);
  ResourceInfo GetResourceInfo(std::int32_t id);
  std::string GetURL(std::int32_t id);
  void GetSyncProgress(std::int32_t id, std::int64_t& soFar, std::int64_t& size,
                       std::int32_t& status);
  std::int32_t GetAlertWindow();
  void SetAlertWindow(std::int32_t seconds);
  void SetReadState(std::int32_t id, bool read);
  void MarkItemRead(std::int32_t id, std::int32_t index, bool read);
  void MarkResourcesRead(const std::vector<std::int32_t>& ids, bool read);
  std::vector<std::pair<std::string, std::string>> GetResourceReadState(std::int32_t id);
  /// The user asks again (a check for new comments, a publish): a login
  /// request that comes now is put to the user even when one for the same
  /// server was cancelled a moment ago.
  void ForgetCancelledLogins();

  // The cache.
  CResource* FindResource(std::int32_t id, bool create);
  bool IsCached(std::int32_t id) const { return byId_.count(id) != 0; }
  CAgg& GetContent(std::int32_t id);
  /// The content's serial (CResource::contentSerial), 0 for a resource not cached.
  std::uint64_t GetContentSerial(std::int32_t id) const;
  /// The item at `index` when loaded and in range, else the whole content.
  CAgg& GetItemContent(std::int32_t id, std::int32_t index);
  CAgg& GetContentByURL(const std::string& url);
  CAgg& GetItemContentByURL(const std::string& url, std::int32_t index);
  /// The ids of the resources an item's enclosure is cached as.
  std::vector<std::int32_t> GetItemAttachmentIds(std::int32_t id, std::int32_t index);
  /// Adds the feed's inbox "supplement" texts of a loaded resource to `urls`.
  void GetSupplementURLs(std::int32_t id, std::set<std::string>& urls);
  /// The inbox URL properties of a loaded resource (index -1: the feed's
  /// own), resolved against its URL; "" when absent or not to be trusted.
  std::string GetFeedUIURL(std::int32_t id, std::int32_t index);
  std::string GetSubfeedURL(std::int32_t id, std::int32_t index);
  std::string GetIconURL(std::int32_t id, std::int32_t index);
  /// The icon of a URL: the one its icon resource brought, or for a
  /// "local://" or "urn://" URL the plug-in's image named by its host part;
  /// null when none fits. Host icons live until the process ends.
  VerdIcon GetURLIcon(const std::string& url);
  /// An icon resource's bytes arrived: the URL's icon becomes a picture of
  /// them when they make one of 6 to 30 pixels a side, else none.
  void SetURLIconData(const std::string& url, const std::string& bytes);
  /// A feed-panel script resource arrived: checked, then run in an engine of
  /// its own without privileges and under a time limit; an object it
  /// evaluates to becomes the feed panel registered under the URL (by the
  /// panel maker).
  void RunScriptResource(const std::string& url, const std::string& script);
  /// Makes and registers the feed panel of a URL from the object its script
  /// evaluated to, and owns the engine from the call on (released with the
  /// panel, or at once when it makes none). The tracker registers it at
  /// start-up; until then a panel script makes no panel. Main thread.
  using ScriptPanelMaker = void (*)(const std::string& url, QSHFTContext engine,
                                    QSHFTObject driver);
  static void SetScriptPanelMaker(ScriptPanelMaker maker);
  std::int32_t GetItemCount(std::int32_t id);
  std::int32_t GetUnreadCount(std::int32_t id);
  bool IsItemRead(std::int32_t id, std::int32_t index);
  std::int32_t GetResourceType(std::int32_t id);
  std::int32_t GetState(std::int32_t id);
  std::int32_t GetStatus(std::int32_t id);
  /// Why the resource's last download could not be read as a feed; "" when
  /// it was, or when it is not cached.
  std::string GetParseError(std::int32_t id);
  /// Why the resource's last transfer failed, as the synchronizer said it;
  /// "" when it succeeded, said nothing, or is not cached.
  std::string GetFailureReason(std::int32_t id);
  /// Whether the last change told of `id` ended an upload of it: a
  /// publish waits for that, not for a download that crossed it.
  bool ChangeEndedUpload(std::int32_t id);
  std::vector<std::int32_t> GetDependencyIds(std::int32_t id);
  std::vector<std::int32_t> GetAllDependencyIds(std::int32_t id);
  std::vector<std::int32_t> GetReferrerIds(std::int32_t id);
  bool DependsOn(std::int32_t id, std::int32_t other, bool direct);
  /// 404 for a resource not cached; else 200, or the status of the last
  /// dependency (at any depth) whose synchronisation did not succeed.
  std::int32_t GetDependencyStatus(std::int32_t id);
  /// Whether a cached resource has at least one dependency.
  bool HasDependencies(std::int32_t id);
  void LoadContent(std::int32_t id);
  void ReleaseContent(std::int32_t id);
  void SetContent(std::int32_t id, CAgg aggregate, std::int32_t type);
  /// Publishes: merges the aggregate into the resource and writes it to
  /// the synchronizer's copy. False, with the reason, when it could not.
  bool UpdateFromAggregate(std::int32_t id, CAgg& aggregate, std::string& why);

  void AddObserver(Observer* observer);
  void RemoveObserver(Observer* observer);
  const std::vector<Observer*>& observers() const { return observers_; }

  /// Applies queued notifications (the host's idle procedure calls it).
  void OnIdle();
  /// Applies the change notices that came, for one who waits on a transfer
  /// (a publish); requests for a login stay queued for the idle time, which
  /// asks the user. Answers whether such a request is waiting.
  bool ApplyChangeNotices();
  /// Answers false when a preference turned the synchronizer off.
  bool needSynchronizer() const { return needSynchronizer_; }
  /// A script or icon resource entered the cache: the synchronizer is to be
  /// contacted soon after the next start (its preference is written now).
  void NoteLoadOnStart();

  /// How long the connect sequence may wait for a synchronizer it started.
  static constexpr auto kConnectLimit = std::chrono::milliseconds(4000);
  /// After a connect that gave up, the program is not started again for
  /// this long (commands meanwhile answer "none" at once).
  static constexpr auto kRelaunchPause = std::chrono::seconds(30);

 private:
  class CNotifications;
  struct Event;

  bool Connect();
  bool Reconnect();
  bool Disconnect();
  bool Launch();
  CommandText Request(const std::string& name, const CommandParams& params);
  void HandleChange(const CommandText& note);
  /// The dependencies a change notice gives the resource, checked with the
  /// synchronizer when they would unlink one it has.
  std::vector<std::int32_t> CurrentDependencies(CResource& resource,
                                                const std::vector<std::int32_t>& told);
  void HandleAuthentication(const CommandText& note);
  void RegisterRequiredResources();
  /// The delayed calls of start-up: the connect of load-on-start, the
  /// first-run check (construction).
  void ScheduleStartSteps();
  void SaveStartPreference();
  std::string ResolvedURLProperty(std::int32_t id, const char* localName, std::int32_t index);

  ChannelInterruptRegistry registry_;
  CCommandChannel commands_;
  std::unique_ptr<CNotifications> notifications_;
  bool runtimeStarted_ = false;
  bool connected_ = false;
  bool running_ = false;
  bool connecting_ = false;
  bool needSynchronizer_ = true;
  bool loadOnStart_ = false;
  std::chrono::steady_clock::time_point gaveUpAt_{};
  pid_t launched_ = -1;
  CAgg emptyContent_;
  std::vector<Observer*> observers_;
  std::map<std::int32_t, std::unique_ptr<CResource>> byId_;
  std::map<std::string, CResource*> byUrl_;
  std::map<std::string, std::string> authinfoCache_;  // server + realm -> authinfo
  std::chrono::steady_clock::time_point lastCancel_{};
  std::map<std::string, VerdIcon> icons_;  // URL -> icon, or null for none
};

/// True for the statuses of a synchronisation that succeeded (200 to 399).
inline bool IsSuccessStatus(std::int32_t status) { return status >= 200 && status <= 399; }

/// Whether the manager exists and the synchronizer is wanted (does not
/// connect). Main thread.
bool IsSynchronizerEnabled();

/// Loads a resource's content for a scope.
class ResourceContentUse {
 public:
  ResourceContentUse(CResourceManager& manager, std::int32_t id) : manager_(manager), id_(id) {
    manager_.LoadContent(id_);
  }
  ~ResourceContentUse() { manager_.ReleaseContent(id_); }
  ResourceContentUse(const ResourceContentUse&) = delete;
  ResourceContentUse& operator=(const ResourceContentUse&) = delete;

 private:
  CResourceManager& manager_;
  std::int32_t id_;
};

}  // namespace vidadi
