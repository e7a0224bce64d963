/*
 * Finds, starts and talks to the synchronizer, a separate process that goes on running when this
 * one ends, and mirrors its resources in the manager's records. Connect opens a command channel
 * and a notification channel, then fills the records and their dependency links from the ids it
 * lists. Later operations go through SendCommand, which connects on first use and, after an
 * interrupted call, reconnects and repeats the command once. While connecting_ is set, commands go
 * straight to the channel, so records built during the connection do not start another. A failed
 * command comes back as an empty answer, not as an exception.
 */
#include "sync/manager/resource_manager.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <thread>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"
#include "net/runtime/deferred_init.h"
#include "net/runtime/pr_exception.h"
#include "sync/feeds/feed_keys.h"
#include "sync/feeds/feed_values.h"
#include "sync/manager/resource_notifications.h"
#include "sync/wire/sync_database.h"
#include "sync/wire/sync_folder.h"

// POSIX leaves this declaration to the program; Launch hands the environment on to the new
// process.
extern char** environ;

namespace vidadi {

namespace {

constexpr const char* kProgramName = "KorvoResourceSynchronizer";
// The wait between two connection attempts while a launched synchronizer is coming up.
constexpr auto kPollStep = std::chrono::milliseconds(20);

// Returned by reference so that CreateInstance and DestroyInstance can assign the pointer. As a
// local static it is null before the first creation, whatever the order of static initialization.
CResourceManager*& Instance() {
  static CResourceManager* instance = nullptr;
  return instance;
}

/// The host's idle call: no error of ours may reach it.
void IdleThunk(void* manager) {
  // The manager's next idle turn tries again.
  Guarded(false, WarnOnError("run the synchronizer's idle work", ""), [&] {
    // Caught in here so that a PRException does not reach Guarded; only other errors do.
    try {
      static_cast<CResourceManager*>(manager)->OnIdle();
    } catch (const PRException&) {
      // a command that failed: its notification is dropped, the next one comes
    }
    return true;
  });
}

/// The synchronizer beside the running program (bin/ of the build or of
/// an installed copy), or "" when there is none.
std::string ProgramPath() {
  char self[PATH_MAX];
  // readlink writes no terminating zero, so the string below is built from the returned length.
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return "";
  std::string folder(self, static_cast<std::size_t>(n));
  // Cuts the program's own name: /opt/app/bin/tool becomes /opt/app/bin, and the candidates are
  // then looked for in that folder and in /opt/app/bin/../bin.
  folder.erase(folder.rfind('/'));
  for (const std::string& candidate :
       {folder + "/" + kProgramName, folder + "/../bin/" + kProgramName}) {
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return "";
}

/// The flags a new resource is announced with.
std::int32_t TranslatedFlags(std::int32_t flags) {
  // Bit 0x1 becomes 0x4, while 0x80 and 0x100 keep their places: 0x81 gives 0x84 and 0x101 gives
  // 0x104. Other bits are dropped, so 0x2 alone gives 0, and AddResource then sends no flags at
  // all.
  std::int32_t out = 0;
  if ((flags & 0x80) != 0)
    out |= (flags & 0x1) != 0 ? 0x84 : 0x80;
  else if ((flags & 0x1) != 0)
    out |= 0x4;
  if ((flags & 0x100) != 0) out |= 0x100;
  return out;
}

// Anything but exactly one id counts as failure and gives -1, the id FindResource never makes a
// record for.
std::int32_t OneId(const CommandText& answer) {
  const std::vector<std::int32_t> ids = GetIdList(answer.Raw("id"));
  return ids.size() == 1 ? ids[0] : -1;
}

}  // namespace

CResourceManager* CResourceManager::Get() { return Instance(); }

bool CResourceManager::CreateInstance() {
  // The catalogue's troubles are the plug-in's warnings, not a line lost
  // on the host's standard error.
  SetCatalogueNotice([](const std::string& path, const std::string& what) {
    Warn({"open the synchronizer's catalogue", path, what});
  });
  // A repeated call keeps the existing manager.
  if (Instance() == nullptr) Instance() = new CResourceManager();
  return true;
}

// The pointer is cleared only after the delete, so Get() still returns the manager while its
// destructor runs. Without an instance this does nothing.
bool CResourceManager::DestroyInstance() {
  delete Instance();
  Instance() = nullptr;
  return true;
}

CResourceManager::CResourceManager()
    : commands_(registry_), notifications_(std::make_unique<CNotifications>(registry_)) {
  // Without the host's table the preference cannot be read, and the member keeps its initial
  // value.
  if (gHost.verdView)
    needSynchronizer_ = gHost.verdView->GetPrefBool("VXTracker", "NeedSynchronizer", true);
  ScheduleStartSteps();
}

// The order matters: the idle call goes first, because the host would otherwise call IdleThunk
// with a dead pointer, and the channels are interrupted before they are closed. byUrl_ is emptied
// ahead of byId_, whose records it points to, and the records go here while the members they may
// reach through their manager reference still exist.
CResourceManager::~CResourceManager() {
  SaveStartPreference();
  if (running_ && gHost.verdView) gHost.verdView->UnregisterIdleProc(&IdleThunk, this);
  registry_.InterruptAll();
  Disconnect();
  byUrl_.clear();
  byId_.clear();
  // Collects the child only if it has already ended; a blocking wait would hang here, since the
  // synchronizer is meant to go on running.
  if (launched_ > 0) waitpid(launched_, nullptr, WNOHANG);
}

// The deferred initializers run once, ahead of the first connection. A call made from within
// Connect gets the present false instead of starting a nested connection. Once connected_ is true
// it is not tested again here: a lost channel shows up when a request is interrupted.
bool CResourceManager::EnsureConnected() {
  if (!runtimeStarted_) {
    DeferredInitList::RunAll();
    runtimeStarted_ = true;
  }
  if (!connected_ && !connecting_) connected_ = Connect();
  return connected_;
}

// True means that the process was started, not that it answers yet; Connect keeps trying until it
// does.
bool CResourceManager::Launch() {
  const std::string program = ProgramPath();
  if (program.empty()) return false;
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // A session of its own: it keeps running when this program ends.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  // Nothing of this program's terminal or pipes: it outlives them. What it
  // has to say goes to a log in its own folder.
  posix_spawn_file_actions_t streams;
  posix_spawn_file_actions_init(&streams);
  posix_spawn_file_actions_addopen(&streams, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&streams, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  const std::string log = SynchronizerDataFolder() + "log";
  // Appending keeps what earlier runs wrote, and mode 0600 lets only the user read the log.
  posix_spawn_file_actions_addopen(&streams, STDERR_FILENO, log.c_str(),
                                   O_WRONLY | O_CREAT | O_APPEND, 0600);
  // Nor any other descriptor of ours: held by a program that outlives us,
  // our pipes and sockets would not end when we do.
  posix_spawn_file_actions_addclosefrom_np(&streams, STDERR_FILENO + 1);
  // argv takes pointers to writable characters, so the arguments are kept in strings that live
  // through the spawn.
  std::string arg0 = program, arg1 = "-c";
  char* argv[] = {arg0.data(), arg1.data(), nullptr};
  pid_t pid = -1;
  // posix_spawn returns the error number itself, so any value but 0 is a failure. Both helper
  // objects are destroyed before it is examined, which covers either outcome.
  const int failed = posix_spawn(&pid, program.c_str(), &streams, &attributes, argv, environ);
  posix_spawn_file_actions_destroy(&streams);
  posix_spawnattr_destroy(&attributes);
  if (failed != 0) return false;
  // An earlier child that has ended is collected before its pid is overwritten; afterwards nothing
  // would remember it.
  if (launched_ > 0) waitpid(launched_, nullptr, WNOHANG);
  launched_ = pid;
  return true;
}

// Each pass tries the whole sequence. A missing channel means nobody is listening: the
// synchronizer is launched at most once, and the attempt is repeated every 20 ms until
// kConnectLimit has passed. Any other PRException ends the attempt at once.
bool CResourceManager::Connect() {
  const auto start = std::chrono::steady_clock::now();
  // After a wait that timed out, nothing is launched for the length of kRelaunchPause. One
  // connection is still tried, so a synchronizer that is up by then is found. A default time point
  // means no such wait is on record.
  const bool pausing =
      gaveUpAt_ != std::chrono::steady_clock::time_point{} && start - gaveUpAt_ < kRelaunchPause;
  bool launched = false;
  // Set before the first record is created, because a record's constructor sends commands of its
  // own and these must use the channel that is just being opened.
  connecting_ = true;
  for (;;) {
    try {
      commands_.Connect();
      notifications_->Connect();
      if (!notifications_->Started()) notifications_->Start();
      // Registered before the ids are listed, so that a change made between the two requests is
      // still announced.
      Request("RegisterForChangeResourceNotification", {});
      const CommandText listed = Request("ListIds", {});
      for (const std::int32_t id : GetIdList(listed.Raw("ids"))) {
        CResource* resource = FindResource(id, true);
        const CommandText info = Request("GetResourceInfo", {{"id", std::to_string(id)}});
        // A dependency may be named before its own turn in the list; FindResource then creates it
        // early, and the later turn finds the same record.
        for (const std::int32_t did : GetIdList(info.Raw("dependencies")))
          resource->AddDependency(FindResource(did, true));
      }
      // running_ stays set through a disconnect, so reconnecting does not register the idle call a
      // second time.
      if (!running_ && gHost.verdView) gHost.verdView->RegisterIdleProc(&IdleThunk, this, 1);
      running_ = true;
      // Still runs with connecting_ set, so that a command sent from here goes straight to the
      // open channel.
      RegisterRequiredResources();
      connecting_ = false;
      gaveUpAt_ = {};
      return true;
    } catch (const CMessageNoChannelException&) {
      commands_.Close();
      notifications_->Stop();
      notifications_->Close();
      // When no synchronizer is wanted, one already running is used but none is started.
      if (!needSynchronizer_ || pausing) break;
      if (!launched && !(launched = Launch())) break;  // no program to start
      // Tested only after a failed attempt, so even a slow start gets at least one try. The pause
      // for later calls begins here, not when there was no program to launch.
      if (std::chrono::steady_clock::now() - start > kConnectLimit) {
        gaveUpAt_ = std::chrono::steady_clock::now();
        break;
      }
      std::this_thread::sleep_for(kPollStep);
    } catch (const PRException&) {
      // Both channels, so that a synchronizer that answered badly does not
      // see us as a client that is still there (it would never go idle).
      commands_.Close();
      notifications_->Stop();
      notifications_->Close();
      break;
    }
  }
  connecting_ = false;
  return false;
}

// Leaves connected_ to the caller. A PRException from either channel ends the steps there and
// gives false.
bool CResourceManager::Disconnect() {
  bool done = true;
  try {
    commands_.Close();
    notifications_->Stop();
    notifications_->Close();
  } catch (const PRException&) {
    done = false;
  }
  return done;
}

// Before the first connection this hands over to EnsureConnected, which runs the deferred
// initializers first. connected_ is cleared ahead of the disconnect, so a failure there does not
// leave it true.
bool CResourceManager::Reconnect() {
  if (!needSynchronizer_) return false;
  if (!runtimeStarted_) return EnsureConnected();
  connected_ = false;
  if (!Disconnect()) return false;
  connected_ = Connect();
  return connected_;
}

// Lets the channel's exceptions through; Connect needs them to tell a missing synchronizer from a
// failed request, while SendCommand turns them into an empty answer.
CommandText CResourceManager::Request(const std::string& name, const CommandParams& params) {
  CMessage answer;
  commands_.Request(CMessage(kMessageCommand, BuildCommand(name, params)), answer);
  return ParseCommand(answer.Text());
}

CommandText CResourceManager::SendCommand(const std::string& name, const CommandParams& params) {
  if (connecting_) {
    try {
      return Request(name, params);
    } catch (const PRException&) {
      return {};
    }
  }
  if (!EnsureConnected()) return {};
  // If the first request is interrupted, the second goes out over the new connection. If that is
  // interrupted too, the connection is renewed once more, but the command is given up and the
  // answer is empty.
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      return Request(name, params);
    } catch (const CInterruptedExeception&) {
      // The synchronizer went away: start it again and repeat once.
      if (!Reconnect()) return {};
    } catch (const PRException&) {
      return {};
    }
  }
  return {};
}

std::int32_t CResourceManager::CreateRootResource(const std::string& urn) {
  return OneId(SendCommand("CreateRootResource", {{"urn", urn}}));
}

// A cached URL is answered without a request. With referencedOnly, one that no resource depends on
// gives -1, which makes AddResource announce it again with its state and flags. A URL not in the
// cache is left to the synchronizer, and referencedOnly plays no part.
std::int32_t CResourceManager::GetId(const std::string& url, bool referencedOnly) {
  if (const auto found = byUrl_.find(url); found != byUrl_.end()) {
    CResource* resource = found->second;
    if (!referencedOnly || !resource->referrers().empty()) return resource->id();
    return -1;
  }
  return OneId(SendCommand("GetId", {{"url", url}}));
}

std::int32_t CResourceManager::AddResource(std::int32_t parent, const std::string& url,
                                           std::int32_t state, std::int32_t flags) {
  const std::int32_t known = GetId(url, true);
  if (known != -1) {
    // A resource already in use is only linked to the new parent: its state and flags are not
    // sent, and observers do not hear of an addition.
    if (CResource* parentResource = FindResource(parent, true))
      parentResource->AddDependency(FindResource(known, true));
    SendCommand("AddResource", {{"id", std::to_string(known)}, {"parent", std::to_string(parent)}});
    return known;
  }
  CommandParams params{
      {"parent", std::to_string(parent)}, {"url", url}, {"state", StateName(state)}};
  if (const std::int32_t translated = TranslatedFlags(flags); translated != 0) {
    // Flags travel as hexadecimal without a prefix, 0x84 as "84"; 32 bits need at most 8 digits
    // and the terminator. GetResourceInfo reads them back in base 16.
    char hex[16];
    std::snprintf(hex, sizeof hex, "%x", static_cast<unsigned>(translated));
    params["flags"] = hex;
  }
  const std::int32_t id = OneId(SendCommand("AddResource", params));
  if (id == -1) return -1;
  CResource* parentResource = FindResource(parent, true);
  // Looked up only after the command has returned the id, because the new record's constructor
  // asks the synchronizer about it.
  CResource* added = FindResource(id, true);
  if (parentResource != nullptr) parentResource->AddDependency(added);
  for (Observer* observer : std::vector<Observer*>(observers_)) observer->ResourceAdded(id);
  return id;
}

// Only the link from this parent is cut. The record stays in the cache, since other resources may
// depend on it.
void CResourceManager::RemoveResource(std::int32_t parent, std::int32_t id) {
  CResource* parentResource = FindResource(parent, true);
  CResource* resource = FindResource(id, true);
  if (parentResource != nullptr) parentResource->RemoveDependency(resource);
  SendCommand("RemoveResource", {{"id", std::to_string(id)}, {"parent", std::to_string(parent)}});
}

void CResourceManager::SetState(std::int32_t id, std::int32_t state) {
  CResource* resource = FindResource(id, true);
  if (resource == nullptr) return;
  SendCommand("SetState", {{"id", std::to_string(id)}, {"state", StateName(state)}});
  resource->set_state(state);
}

// The resource and its dependencies at any depth go out as one command, the resource itself first.
void CResourceManager::SyncResources(std::int32_t id, bool withDependencies) {
  std::vector<std::int32_t> ids{id};
  if (withDependencies)
    if (CResource* resource = FindResource(id, true)) resource->CollectDescendantIds(ids);
  SendCommand("SyncResource", {{"id", PutIdList(ids)}});
}

// After a failed command the url is empty, which CurrentDependencies takes as the sign that there
// is no list to rely on.
CResourceManager::ResourceInfo CResourceManager::GetResourceInfo(std::int32_t id) {
  const CommandText answer = SendCommand("GetResourceInfo", {{"id", std::to_string(id)}});
  ResourceInfo info;
  info.url = answer.Text("url");
  info.flags = static_cast<std::int32_t>(std::strtol(answer.Text("flags").c_str(), nullptr, 16));
  info.status = std::atoi(answer.Text("synchStatusCode").c_str());
  info.unread = answer.Text("unreadItemCount");
  info.dependencies = GetIdList(answer.Raw("dependencies"));
  return info;
}

// An id without a record is asked for directly, and no record is created for it.
std::string CResourceManager::GetURL(std::int32_t id) {
  if (const auto found = byId_.find(id); found != byId_.end()) return found->second->url();
  return SendCommand("GetResourceInfo", {{"id", std::to_string(id)}}).Text("url");
}

void CResourceManager::GetSyncProgress(std::int32_t id, std::int64_t& soFar, std::int64_t& size,
                                       std::int32_t& status) {
  const CommandText answer = SendCommand("GetResourceInfo", {{"id", std::to_string(id)}});
  soFar = std::atoll(answer.Raw("curSynchSoFar").c_str());
  size = std::atoll(answer.Raw("curSynchSize").c_str());
  status = std::atoi(answer.Text("synchStatusCode").c_str());
  // With no transfer size known, both numbers become the size of the stored content, so 5000 bytes
  // read as 5000 of 5000, a finished transfer.
  if (size == 0) soFar = size = std::atoll(answer.Raw("contentSize").c_str());
}

std::int32_t CResourceManager::GetAlertWindow() {
  return std::atoi(SendCommand("GetAlertWindow").Raw("sec").c_str());
}

void CResourceManager::SetAlertWindow(std::int32_t seconds) {
  SendCommand("SetAlertWindow", {{"sec", std::to_string(seconds)}});
}

// Does nothing, not even send the command, unless the content is in use. MarkResourcesRead
// differs: it sends for every id and updates only the records in use; the others get the stored
// states when their content is loaded.
void CResourceManager::SetReadState(std::int32_t id, bool read) {
  const auto found = byId_.find(id);
  if (found == byId_.end() || found->second->useCount() <= 0) return;
  SendCommand("SetReadState", {{"id", std::to_string(id)}, {"read", read ? "1" : "0"}});
  found->second->SetAllItemsRead(read);
}

void CResourceManager::MarkItemRead(std::int32_t id, std::int32_t index, bool read) {
  CResource* resource = FindResource(id, true);
  if (resource == nullptr) return;
  CAgg& content = resource->content();
  // Only a loaded item with a guid or hash can be named; without one the
  // command would mark the whole feed.
  if (index < 0 || index >= resource->ItemCount()) return;
  CAgg& item =
      content.EntryByAtom(feed_keys::kItems.Get()).AsArray()[static_cast<std::size_t>(index)];
  CommandParams params{{"id", std::to_string(id)}, {"read", read ? "1" : "0"}};
  const std::string guid = feeds::TextAt(item, feed_keys::kGuid),
                    hash = feeds::TextAt(item, feed_keys::kHash);
  if (guid.empty() && hash.empty()) return;
  // Whichever of the two names the item has is sent, both if it has both.
  if (!guid.empty()) params["guid"] = guid;
  if (!hash.empty()) params["hash"] = hash;
  SendCommand("SetReadState", params);
  resource->SetItemRead(index, read);
}

void CResourceManager::MarkResourcesRead(const std::vector<std::int32_t>& ids, bool read) {
  SendCommand("SetReadState", {{"id", PutIdList(ids)}, {"read", read ? "1" : "0"}});
  for (const std::int32_t id : ids)
    if (const auto found = byId_.find(id); found != byId_.end() && found->second->useCount() > 0)
      found->second->SetAllItemsRead(read);
}

std::vector<std::pair<std::string, std::string>> CResourceManager::GetResourceReadState(
    std::int32_t id) {
  const CommandText answer = SendCommand("GetResourceReadState", {{"id", std::to_string(id)}});
  std::vector<std::pair<std::string, std::string>> states;
  // The states come under the keys 0, 1, 2 and so on; the first missing number ends the list.
  for (std::int32_t i = 0;; ++i) {
    const std::string key = std::to_string(i);
    if (!answer.Has(key)) break;
    const std::string pair = answer.Text(key);
    // Split before the halves are decoded, so that an encoded ampersand inside a value is not
    // taken for the separator. "a & b" gives a and b; without an ampersand the whole text is the
    // first half and the second is empty.
    const std::size_t amp = pair.find('&');
    auto trim = [](std::string s) {
      const auto a = s.find_first_not_of(' ');
      return a == std::string::npos ? std::string() : s.substr(a, s.find_last_not_of(' ') - a + 1);
    };
    states.emplace_back(DecodeValue(trim(pair.substr(0, amp))),
                        amp == std::string::npos ? "" : DecodeValue(trim(pair.substr(amp + 1))));
  }
  return states;
}

}  // namespace vidadi
