/*
 * Runs dbus-daemon and gnome-keyring-daemon as child processes and hands back a session once the
 * bus reports an owner for the Secret Service's name. Both ways of starting meet in StartOn, which
 * makes a bus of its own or uses the address it is given. The session object exists before the
 * first child does, so an early return cleans up through the destructor. The bus address lives in
 * the process environment, which the session and NoSessionBus both change, so nested uses must end
 * in reverse order.
 */
#include "tests/support/keyring_session.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

// POSIX leaves the declaration of environ to the program.
extern char** environ;

namespace verdant::testing {

namespace fs = std::filesystem;

namespace {

// Full paths, because posix_spawn, unlike posix_spawnp, does not search PATH.
constexpr const char* kBusDaemon = "/usr/bin/dbus-daemon";
constexpr const char* kKeyringDaemon = "/usr/bin/gnome-keyring-daemon";
constexpr const char* kBusSend = "/usr/bin/dbus-send";
constexpr const char* kTestPassword = "keyring test password\n";
// Applied once to the bus socket and once to the service name, so a start may wait about 20 s in
// total.
constexpr int kStartTimeoutMs = 10000;

// Keeps "unset" (nullopt) apart from "set but empty", so that Restore can bring back either state.
std::optional<std::string> Environment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

void Restore(const char* name, const std::optional<std::string>& value) {
  if (value)
    ::setenv(name, value->c_str(), 1);
  else
    ::unsetenv(name);
}

/// Spawns with stdin and stdout as given (-1: inherited) and an environment
/// of the current one plus `extra`.
pid_t Spawn(const char* program, std::vector<std::string> arguments, int input, int output,
            const std::vector<std::string>& extra) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (input >= 0) posix_spawn_file_actions_adddup2(&actions, input, 0);
  if (output >= 0) posix_spawn_file_actions_adddup2(&actions, output, 1);
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  // `extra` goes in front of the inherited variables: where a name occurs twice, a getenv that
  // takes the first match, as glibc's does, finds the new value.
  std::vector<std::string> variables = extra;
  for (char** variable = environ; *variable != nullptr; ++variable)
    variables.emplace_back(*variable);
  // Pointers are taken once `variables` is complete; a later emplace_back could move the strings
  // and leave envp dangling.
  std::vector<char*> envp;
  for (std::string& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawn returns its error number instead of setting errno. A failure is passed on as pid
  // 0, the value that Stop skips and that the session's fields start with.
  const int failed = ::posix_spawn(&pid, program, &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return failed == 0 ? pid : 0;
}

/// Whether the bus at `address` has an owner of the Secret Service's name.
/// Asking the bus itself starts nothing: asking the service would have the
/// bus start a keyring of its own, one that no test password unlocks.
bool SecretServiceOwned(const std::string& address) {
  int pipe[2];
  // Close-on-exec keeps stray pipe ends out of the children; the copy that dup2 makes on stdin or
  // stdout stays open there. A stray write end would hold back the reader's end of file.
  if (::pipe2(pipe, O_CLOEXEC) != 0) return false;
  const pid_t asker = Spawn(kBusSend,
                            {"dbus-send", "--bus=" + address, "--print-reply",
                             "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                             "org.freedesktop.DBus.NameHasOwner", "string:org.freedesktop.secrets"},
                            -1, pipe[1], {});
  ::close(pipe[1]);
  std::string reply;
  char buffer[256];
  // Reads until end of file, which comes once the asker has exited and our own write end is
  // closed; that is why the close stands before this loop.
  for (ssize_t got; (got = ::read(pipe[0], buffer, sizeof buffer)) > 0;) reply.append(buffer, got);
  ::close(pipe[0]);
  int status = 0;
  // Reaps the asker: StartOn calls this every 50 ms or so and would otherwise pile up zombies.
  if (asker > 0) ::waitpid(asker, &status, 0);
  return reply.find("boolean true") != std::string::npos;
}

void Stop(pid_t pid) {
  // kill with pid 0 would signal our whole process group, the test program included.
  if (pid <= 0) return;
  ::kill(pid, SIGTERM);
  // Blocks until the child is gone, so the caller may then remove the files it was using.
  int status = 0;
  ::waitpid(pid, &status, 0);
}

}  // namespace

std::unique_ptr<KeyringSession> KeyringSession::Start(std::string& why) {
  return StartOn(nullptr, why);
}

std::unique_ptr<KeyringSession> KeyringSession::StartOnCurrentBus(std::string& why) {
  const std::optional<std::string> address = Environment("DBUS_SESSION_BUS_ADDRESS");
  if (!address || address->empty()) {
    why = "no session bus to start the keyring on";
    return nullptr;
  }
  // The pointer refers into the local optional, which outlives the call.
  return StartOn(&*address, why);
}

std::unique_ptr<KeyringSession> KeyringSession::StartOn(const std::string* busAddress,
                                                        std::string& why) {
  // Checked before anything is created, and for both ways of starting, even though a shared bus
  // needs no dbus-daemon.
  for (const char* program : {kBusDaemon, kKeyringDaemon, kBusSend}) {
    if (::access(program, X_OK) != 0) {
      why = std::string(program) + " is not installed (packages dbus, gnome-keyring)";
      return nullptr;
    }
  }
  std::unique_ptr<KeyringSession> session(new KeyringSession);
  std::string pattern = (fs::temp_directory_path() / "vidadi-keyring-XXXXXX").string();
  // mkdtemp replaces the X's in place, so `pattern` holds the real folder name afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) {
    why = "cannot make a folder for the keyring";
    return nullptr;
  }
  session->folder_ = pattern;
  const std::string socket = (session->folder_ / "bus").string();
  // For a folder /tmp/vidadi-keyring-Ab12Cd the private address is
  // unix:path=/tmp/vidadi-keyring-Ab12Cd/bus.
  const std::string address = busAddress != nullptr ? *busAddress : "unix:path=" + socket;
  if (busAddress == nullptr) {
    session->bus_ = Spawn(
        kBusDaemon, {"dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=" + address},
        -1, -1, {});
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartTimeoutMs);
    // The socket file appearing is the sign that the bus has set up its address.
    while (!fs::exists(socket) && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (session->bus_ == 0 || !fs::exists(socket)) {
      why = "dbus-daemon did not start a session bus";
      return nullptr;
    }
    // Read before the setenv below overwrites it.
    session->previousAddress_ = Environment("DBUS_SESSION_BUS_ADDRESS");
    ::setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
  }

  int pipe[2];
  if (::pipe2(pipe, O_CLOEXEC) != 0) {
    why = "no pipe for the keyring password";
    return nullptr;
  }
  fs::create_directories(session->folder_ / "data");
  fs::create_directories(session->folder_ / "runtime");
  // The XDG base directory rules ask for a runtime folder that its owner alone can access.
  fs::permissions(session->folder_ / "runtime", fs::perms::owner_all);
  session->keyring_ = Spawn(
      kKeyringDaemon, {"gnome-keyring-daemon", "--foreground", "--unlock", "--components=secrets"},
      pipe[0], ::open("/dev/null", O_WRONLY | O_CLOEXEC),
      {"XDG_DATA_HOME=" + (session->folder_ / "data").string(),
       "XDG_RUNTIME_DIR=" + (session->folder_ / "runtime").string(),
       "DBUS_SESSION_BUS_ADDRESS=" + address});
  ::close(pipe[0]);
  // These few bytes fit the pipe's buffer, so the write need not wait for the daemon to read.
  // Closing our end afterwards gives the daemon's stdin its end of file.
  const std::size_t written = ::write(pipe[1], kTestPassword, std::strlen(kTestPassword));
  ::close(pipe[1]);
  // A failed write's -1 turns into a huge size_t, so this one comparison covers both errors and
  // short writes.
  if (session->keyring_ == 0 || written != std::strlen(kTestPassword)) {
    why = "gnome-keyring-daemon did not start";
    return nullptr;
  }
  // The daemon makes and unlocks the login keyring with the password, then
  // takes the service's name; a test that asked before would be answered by
  // a keyring the bus starts itself, locked, with no one to unlock it.
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartTimeoutMs);
  while (!SecretServiceOwned(address)) {
    // The deadline is looked at after a failed question, so the bus is asked at least once.
    if (std::chrono::steady_clock::now() >= deadline) {
      why = "gnome-keyring-daemon did not take the Secret Service's name on the session bus";
      return nullptr;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return session;
}

// The keyring is a client of the bus and stops first; the folder goes last, since it holds the
// keyring's data and a private bus's socket.
KeyringSession::~KeyringSession() {
  Stop(keyring_);
  Stop(bus_);
  // On a shared bus bus_ stays 0 and the variable was not changed, so it is left alone.
  if (bus_ != 0) Restore("DBUS_SESSION_BUS_ADDRESS", previousAddress_);
  std::error_code ignored;  // a folder left behind only wastes space
  fs::remove_all(folder_, ignored);
}

// The initializer saves the old address before the body replaces it.
NoSessionBus::NoSessionBus() : previous_(Environment("DBUS_SESSION_BUS_ADDRESS")) {
  ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/vidadi-no-bus", 1);
}

NoSessionBus::~NoSessionBus() { Restore("DBUS_SESSION_BUS_ADDRESS", previous_); }

}  // namespace verdant::testing
