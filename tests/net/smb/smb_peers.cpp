/*
 * Runs two sets of real daemons for the SMB tests, each in a scratch folder that goes away with
 * its object. Both Start functions build the object first and fill it step by step; on failure
 * they return null and put the reason in why, so a test can be skipped with a message.
 * DesktopSession also changes this process's environment, so code that looks up the session bus
 * must run after its Start. Both find forked processes through /proc, because ending a parent does
 * not end what it started.
 */
#include "tests/net/smb/smb_peers.h"

#include <pwd.h>
#include <signal.h>
#include <sys/mount.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "tests/support/loopback_port.h"
#include "tests/support/needs/machine_needs.h"

namespace vidadi::testing {

namespace {

namespace fs = std::filesystem;
// Longest wait in milliseconds, for smbd's port as well as for the bus socket.
constexpr int kStartMs = 15000;

// True means missing, so callers can chain checks with || and return at once. The text of why
// changes only in that case.
bool Missing(const char* program, const char* package, std::string& why) {
  if (verdant::testing::HaveProgram(program)) return false;
  why = std::string(program) + " is not installed (package " + package + ")";
  return true;
}

// Copies the value, since a later setenv may invalidate getenv's pointer, and keeps an unset
// variable apart from an empty one.
std::optional<std::string> Env(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

void PutBack(const char* name, const std::optional<std::string>& value) {
  if (value)
    ::setenv(name, value->c_str(), 1);
  else
    ::unsetenv(name);
}

/// The processes that `root` started, and those that they started, and so on.
std::set<pid_t> Descendants(pid_t root) {
  // Pids 0 and 1 are the ancestors of nearly everything on the machine, and the callers kill what
  // this returns.
  if (root <= 1) return {};
  std::set<pid_t> found{root};
  // The listing need not show parents before children, so passes repeat until one adds nothing.
  // With root 500, its child 700 and grandchild 90: if 90 is listed first, pass one adds only 700,
  // pass two adds 90, and pass three ends the loop.
  for (bool grew = true; grew;) {
    grew = false;
    for (const auto& entry : fs::directory_iterator("/proc")) {
      const std::string name = entry.path().filename().string();
      // Only the all-digit names in /proc are processes; this also keeps stoi below from throwing
      // on a name such as "meminfo".
      if (name.find_first_not_of("0123456789") != std::string::npos) continue;
      std::string text;
      try {
        std::ifstream stat(entry.path() / "stat");
        text.assign(std::istreambuf_iterator<char>(stat), std::istreambuf_iterator<char>());
      } catch (const std::ios_base::failure&) {
        continue;  // the process ended while it was read
      }
      // The program name stands in parentheses and may itself hold spaces or parentheses, so
      // fields are counted from the last one. "812 (a (b) c) S 500" leaves "S 500": state S,
      // parent 500. A file that could not be opened gives empty text and is skipped here.
      const auto close = text.rfind(')');
      if (close == std::string::npos) continue;
      std::istringstream rest(text.substr(close + 2));
      char state = 0;
      pid_t parent = 0;
      rest >> state >> parent;
      const pid_t pid = std::stoi(name);
      if (found.contains(parent) && !found.contains(pid)) {
        found.insert(pid);
        grew = true;
      }
    }
  }
  // The callers stop the root themselves, through its SpawnedProcess.
  found.erase(root);
  return found;
}

}  // namespace

// The effective user's name, which both the password database and "valid users" must agree on;
// "root" when the user has no passwd entry.
std::string SambaPeer::User() {
  const passwd* entry = ::getpwuid(::geteuid());
  return entry != nullptr ? entry->pw_name : "root";
}

std::unique_ptr<SambaPeer> SambaPeer::Start(std::string& why) {
  if (Missing("smbd", "samba", why) || Missing("smbpasswd", "samba", why)) return nullptr;
  // Owned from here on, so each early return below runs the destructor, which stops smbd if it
  // runs and removes the folder.
  auto peer = std::unique_ptr<SambaPeer>(new SambaPeer);
  peer->folder_ = NewScratchFolder("vidadi-smb");
  const fs::path& f = peer->folder_;
  peer->share_ = f / "share";
  for (const char* sub : {"share", "state", "lock", "cache", "private"})
    fs::create_directories(f / sub);
  peer->port_ = verdant::testing::FreeLoopbackPort();
  if (peer->port_ == 0) {
    why = "no free loopback port for smbd";
    return nullptr;
  }
  const std::string root = f.string();
  // The stream is a temporary: it closes at the end of this statement, so the whole configuration
  // is on disk before smbpasswd and smbd read it. Every state path points into the scratch folder,
  // which keeps the machine's own Samba data out of the test.
  std::ofstream(f / "smb.conf")
      << "[global]\n  netbios name = VIDADITEST\n  workgroup = WORKGROUP\n"
      << "  server role = standalone server\n  smb ports = " << peer->port_ << "\n"
      << "  interfaces = 127.0.0.1\n  bind interfaces only = yes\n  disable netbios = yes\n"
      << "  pid directory = " << root << "/state\n  lock directory = " << root << "/lock\n"
      << "  state directory = " << root << "/state\n  cache directory = " << root << "/cache\n"
      << "  private dir = " << root << "/private\n  ncalrpc dir = " << root << "/state/ncalrpc\n"
      << "  log file = " << root << "/log.%m\n"
      << "  passdb backend = tdbsam:" << root << "/private/passdb.tdb\n"
      << "  map to guest = never\n  server min protocol = SMB2\n"
      << "  load printers = no\n  printcap name = /dev/null\n"
      << "[" << kShare << "]\n  path = " << root << "/share\n  read only = no\n"
      << "  valid users = " << User() << "\n";
  const std::string conf = (f / "smb.conf").string();
  // With -s smbpasswd reads the password from standard input, twice. The quotes matter because the
  // password contains a space, and -c selects the database named in this configuration.
  const std::string add = "printf '%s\\n%s\\n' '" + std::string(kPassword) + "' '" + kPassword +
                          "' | smbpasswd -c '" + conf + "' -s -a '" + User() + "' >'" + root +
                          "/smbpasswd.log' 2>&1";
  if (std::system(add.c_str()) != 0) {
    why = "smbpasswd could not add the test user";
    return nullptr;
  }
  if (!peer->Spawn(why)) return nullptr;
  return peer;
}

bool SambaPeer::Spawn(std::string& why) {
  // The new process starts before the assignment drops an old one, so a running smbd would still
  // hold the port; Restart therefore calls Stop first. In the foreground smbd keeps the pid that
  // Stop later searches from.
  smbd_ = std::make_unique<SpawnedProcess>(
      std::vector<std::string>{"smbd", "--foreground", "--no-process-group",
                               "--configfile=" + (folder_ / "smb.conf").string()},
      folder_ / "smbd.log");
  if (!verdant::testing::WaitForLoopbackPort(port_, kStartMs)) {
    why = "smbd did not come up on port " + std::to_string(port_) + ": " + smbd_->Log();
    return false;
  }
  return true;
}

void SambaPeer::Stop() {
  if (!smbd_) return;
  // Collected before the parent ends: orphans get another parent and could no longer be traced to
  // smbd.
  const std::set<pid_t> forked = Descendants(smbd_->pid());
  smbd_->Stop();
  for (const pid_t pid : forked) ::kill(pid, SIGKILL);
  smbd_.reset();
}

// Folder, port and password database stay as they were, so earlier URLs and logins still hold.
bool SambaPeer::Restart(std::string& why) {
  Stop();
  return Spawn(why);
}

SambaPeer::~SambaPeer() {
  Stop();
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;  // a folder left behind only wastes space
  fs::remove_all(folder_, ignored);
}

std::string SambaPeer::Url(const std::string& rest) const {
  return "smb://127.0.0.1:" + std::to_string(port_) + "/" + kShare + rest;
}

std::unique_ptr<DesktopSession> DesktopSession::Start(std::string& why) {
  if (Missing("dbus-daemon", "dbus-daemon", why)) return nullptr;
  if (!fs::exists("/usr/libexec/gvfsd") || !fs::exists("/usr/libexec/gvfsd-fuse")) {
    why = "gvfs's daemons are not installed (packages gvfs-daemons, gvfs-fuse)";
    return nullptr;
  }
  if (!fs::exists("/dev/fuse")) {
    why = "this machine offers no FUSE device (/dev/fuse): gvfs cannot show mounts as folders";
    return nullptr;
  }
  auto session = std::unique_ptr<DesktopSession>(new DesktopSession);
  session->folder_ = NewScratchFolder("vidadi-desktop");
  session->runtime_ = session->folder_ / "runtime";
  fs::create_directories(session->runtime_);
  // A runtime folder must belong to its user alone, as XDG_RUNTIME_DIR requires.
  fs::permissions(session->runtime_, fs::perms::owner_all);
  const std::string address = "unix:path=" + (session->folder_ / "bus").string();
  // The bus gets the runtime folder in its own environment because the daemons it starts inherit
  // it, and FuseFolder expects gvfs below that folder.
  session->bus_ = std::make_unique<SpawnedProcess>(
      std::vector<std::string>{"dbus-daemon", "--session", "--nofork", "--nopidfile",
                               "--address=" + address},
      session->folder_ / "bus.log",
      std::map<std::string, std::string>{{"XDG_RUNTIME_DIR", session->runtime_.string()}});
  // The socket file appearing is the sign that the bus is up; it is looked for every 50 ms, at
  // most 300 times.
  for (int waited = 0; !fs::exists(session->folder_ / "bus") && waited < kStartMs; waited += 50)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  if (!fs::exists(session->folder_ / "bus")) {
    why = "dbus-daemon did not start a session bus: " + session->bus_->Log();
    return nullptr;
  }
  session->previousBus_ = Env("DBUS_SESSION_BUS_ADDRESS");
  session->previousRuntime_ = Env("XDG_RUNTIME_DIR");
  ::setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
  ::setenv("XDG_RUNTIME_DIR", session->runtime_.c_str(), 1);
  return session;
}

DesktopSession::~DesktopSession() {
  if (bus_) {
    // gvfs's daemons were started by the bus: stop them (gvfsd-fuse takes
    // its folder down as it goes), then the bus.
    const std::set<pid_t> daemons = Descendants(bus_->pid());
    for (const pid_t pid : daemons) ::kill(pid, SIGTERM);
    // Signal 0 only asks whether a pid still exists. The wait ends as soon as all are gone, or
    // after 3 seconds, when SIGKILL follows.
    for (int waited = 0; waited < 3000; waited += 50) {
      bool left = false;
      for (const pid_t pid : daemons) left = left || ::kill(pid, 0) == 0;
      if (!left) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    for (const pid_t pid : daemons) ::kill(pid, SIGKILL);
    bus_->Stop();
  }
  // A mount left behind has to be detached before remove_all, which would otherwise walk into it
  // and delete files on the share. The usual case is that nothing is mounted any more, so the
  // result is not looked at.
  std::error_code ignored;
  ::umount2(FuseFolder().c_str(), MNT_DETACH);
  PutBack("DBUS_SESSION_BUS_ADDRESS", previousBus_);
  PutBack("XDG_RUNTIME_DIR", previousRuntime_);
  fs::remove_all(folder_, ignored);
}

}  // namespace vidadi::testing
