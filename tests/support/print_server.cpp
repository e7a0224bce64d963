/*
 * Runs a private cupsd for a test and drives it through CUPS's command-line tools. Start checks
 * the needed files, fills a temporary folder with the directories and the two configuration files,
 * and hands over to Launch, which starts the process and polls its port. From then on the queue
 * methods shell out through Run, naming this server with -h. The folder, the port and the pid are
 * the shared state; the destructor stops the process before it deletes the folder that process
 * writes to.
 */
#include "tests/support/print_server.h"

#include <sys/wait.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/support/loopback_port.h"
#include "tests/support/peer_process.h"

namespace verdant::testing {

namespace fs = std::filesystem;

namespace {

constexpr const char* kCupsd = "/usr/sbin/cupsd";
// The name lpadmin's -m takes for the model; kPdfModelFile is the path Start checks on disk.
// Change the two together.
constexpr const char* kPdfModel = "lsb/usr/cupsfilters/Generic-PDF_Printer-PDF.ppd";
constexpr const char* kPdfModelFile = "/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd";
constexpr int kStartTimeoutMs = 15000;
constexpr int kIdleTimeoutMs = 60000;
constexpr auto kPoll = std::chrono::milliseconds(50);

void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

/// Everything in the folder: no file of the machine's own printing system
/// is read or written (the printcap too), and file devices are allowed.
std::string FilesConfig(const fs::path& root) {
  std::ostringstream config;
  config << "ServerRoot " << (root / "etc").string() << "\n"
         << "RequestRoot " << (root / "spool").string() << "\n"
         << "TempDir " << (root / "tmp").string() << "\n"
         << "CacheDir " << (root / "cache").string() << "\n"
         << "StateDir " << (root / "state").string() << "\n"
         << "ErrorLog " << (root / "log" / "error_log").string() << "\n"
         << "AccessLog " << (root / "log" / "access_log").string() << "\n"
         << "PageLog " << (root / "log" / "page_log").string() << "\n"
         << "Printcap " << (root / "state" / "printcap").string() << "\n"
         << "FileDevice Yes\n";
  return config.str();
}

/// Loopback only, no browsing, and anyone on this machine may print and
/// add queues: the server is the test's own.
std::string ServerConfig(int port) {
  return "Listen 127.0.0.1:" + std::to_string(port) +
         "\n"
         "Browsing No\nWebInterface No\nLogLevel info\nDefaultAuthType None\n"
         "<Location />\n  Order allow,deny\n  Allow 127.0.0.1\n</Location>\n"
         "<Location /admin>\n  Order allow,deny\n  Allow 127.0.0.1\n</Location>\n"
         "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n";
}

}  // namespace

std::unique_ptr<PrintServer> PrintServer::Start(std::string& why) {
  // Both checks run before anything is created, so these returns have nothing to undo.
  if (!fs::exists(kCupsd)) {
    why = MissingNeed(kCupsd, "cups");
    return nullptr;
  }
  if (!fs::exists(kPdfModelFile)) {
    why = MissingNeed(kPdfModelFile, "cups-filters");
    return nullptr;
  }
  std::string pattern = (fs::temp_directory_path() / "verdant-cups-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    why = "cannot make a folder for cupsd: " + std::string(std::strerror(errno));
    return nullptr;
  }
  // mkdtemp has replaced the X's in place, so `pattern` now holds the real folder name.
  const fs::path root = pattern;
  // Run as root, cupsd's filters run as its user lp: they read the spool.
  fs::permissions(root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec);
  for (const char* folder : {"etc", "spool", "tmp", "cache", "state", "log", "out"})
    fs::create_directories(root / folder);
  // Chosen before the files are written, because cupsd learns its port from cupsd.conf.
  const int port = FreeLoopbackPort();
  if (port == 0) {
    why = "no free loopback port for cupsd";
    return nullptr;
  }
  WriteText(root / "etc" / "cups-files.conf", FilesConfig(root));
  WriteText(root / "etc" / "cupsd.conf", ServerConfig(port));
  // From here the object owns the folder, so a failed Launch is cleaned up by the destructor.
  std::unique_ptr<PrintServer> server(new PrintServer(root, port));
  if (!server->Launch(why)) return nullptr;
  return server;
}

bool PrintServer::Launch(std::string& why) {
  const fs::path etc = root_ / "etc";
  // With -f cupsd stays in the foreground, so pid_ is the server itself and both waitpid and
  // StopPeerProcess reach it.
  pid_ = StartPeerProcess(kCupsd,
                          {"cupsd", "-f", "-c", (etc / "cupsd.conf").string(), "-s",
                           (etc / "cups-files.conf").string()},
                          (root_ / "log" / "console").string(), -1, -1, why);
  if (pid_ < 0) {
    // 0 stands for "no process to stop"; the destructor tests for it.
    pid_ = 0;
    return false;
  }
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartTimeoutMs);
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    // Notices a server that exits during startup, for instance over its configuration. This call
    // also reaps it, so pid_ must be cleared: the number may be given to another process, which
    // the destructor would then signal.
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = 0;
      why = "cupsd stopped at once: " + ErrorLog();
      return false;
    }
    // Short waits alternate with the exit check above, so an early exit is reported without
    // sitting out the whole 15 seconds.
    if (WaitForLoopbackPort(port_, 100)) return true;
  }
  why = "cupsd did not listen on port " + std::to_string(port_) + ": " + ErrorLog();
  return false;
}

PrintServer::~PrintServer() {
  // Returns after cupsd has ended, so it no longer writes into the folder being removed.
  if (pid_ > 0) StopPeerProcess(pid_);
  std::error_code ignored;  // a folder left behind in the temporary folder harms no later run
  fs::remove_all(root_, ignored);
}

std::string PrintServer::address() const { return "127.0.0.1:" + std::to_string(port_); }

fs::path PrintServer::Output(const std::string& queue) const {
  // AddQueue uses this same path as the queue's device, so "Office" prints to out/Office.pdf under
  // the root.
  return root_ / "out" / (queue + ".pdf");
}

std::string PrintServer::ErrorLog() const {
  // A log that does not exist yet gives an empty string, so this can be called at any stage of
  // startup.
  std::ifstream in(root_ / "log" / "error_log");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool PrintServer::Run(const std::string& command, std::string& output) const {
  // Names here are the test's own queue names: letters only.
  const std::string line = command + " 2>&1";
  FILE* pipe = ::popen(line.c_str(), "r");
  if (pipe == nullptr) {
    output = "cannot run " + command;
    return false;
  }
  std::array<char, 512> chunk{};
  output.clear();
  while (std::fgets(chunk.data(), chunk.size(), pipe) != nullptr) output += chunk.data();
  // pclose gives the wait status: 0 means the command exited with code 0. Another exit code, a
  // death by signal or a failed pclose (-1) all count as failure.
  return ::pclose(pipe) == 0;
}

bool PrintServer::AddQueue(const std::string& queue, std::string& why) const {
  std::string output;
  // -E has to follow -p: there it enables the queue and lets it take jobs, while ahead of -p it
  // asks for an encrypted connection.
  if (Run("lpadmin -h " + address() + " -p " + queue + " -E -v file://" + Output(queue).string() +
              " -m " + kPdfModel,
          output))
    return true;
  why = "lpadmin could not add the queue " + queue + ": " + output;
  return false;
}

bool PrintServer::RefuseJobs(const std::string& queue, std::string& why) const {
  std::string output;
  if (Run("cupsreject -h " + address() + " " + queue, output)) return true;
  why = "cupsreject failed for " + queue + ": " + output;
  return false;
}

// Polls lpstat every 50 ms. A failing lpstat ends the wait at once instead of being retried, and
// `why` then carries its message and the server's log.
bool PrintServer::WaitUntilIdle(const std::string& queue, std::string& why) const {
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(kIdleTimeoutMs);
  std::string output;
  while (std::chrono::steady_clock::now() < deadline) {
    // lpstat -o lists the jobs not yet done, one a line.
    if (!Run("lpstat -h " + address() + " -o " + queue, output)) break;
    if (output.empty()) return true;
    std::this_thread::sleep_for(kPoll);
  }
  why = "the queue " + queue + " did not finish its jobs: " + output + ErrorLog();
  return false;
}

}  // namespace verdant::testing
