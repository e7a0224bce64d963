/*
 * Runs a Python proxy script as a child process in front of a server on another loopback port.
 * Test and proxy talk through files in a shared temporary folder: Set replaces "mode", and the
 * request methods read "requests". Start must succeed first, and the destructor ends the process
 * before it removes the folder.
 */
#include "tests/support/fault_proxy.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/support/loopback_port.h"
#include "tests/support/peer_process.h"

namespace verdant::testing {

namespace fs = std::filesystem;

namespace {
constexpr const char* kPython = "/usr/bin/python3";
constexpr int kStartTimeoutMs = 10000;
}  // namespace

std::unique_ptr<FaultProxy> FaultProxy::Start(int upstreamPort, std::string& why) {
  if (::access(kPython, X_OK) != 0) {
    why = "python3 is not installed (package python3)";
    return nullptr;
  }
  std::string pattern = (fs::temp_directory_path() / "vidadi-proxy-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    why = "cannot make a folder for the proxy: " + std::string(std::strerror(errno));
    return nullptr;
  }
  const int port = FreeLoopbackPort();
  if (port == 0) {
    why = "no free loopback port for the proxy";
    return nullptr;
  }
  const std::string script = VIDADI_SOURCE_DIR "/tests/support/fault_proxy.py";
  const pid_t pid = StartPeerProcess(
      kPython, {"python3", script, std::to_string(port), std::to_string(upstreamPort), pattern},
      pattern + "/console.log", -1, -1, why);
  if (pid < 0) return nullptr;
  // Made before the wait, so that a proxy which never answers is stopped and its folder removed on
  // the early return.
  std::unique_ptr<FaultProxy> proxy(new FaultProxy(pattern, port, pid));
  if (!WaitForLoopbackPort(port, kStartTimeoutMs)) {
    why = "the proxy did not come up on port " + std::to_string(port);
    return nullptr;
  }
  return proxy;
}

FaultProxy::~FaultProxy() {
  StopPeerProcess(pid_);
  std::error_code ignored;  // a folder left behind only wastes space
  fs::remove_all(folder_, ignored);
}

std::string FaultProxy::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void FaultProxy::Set(double delaySeconds, int status, const std::string& method) const {
  // Written whole and renamed, so the proxy never reads half a mode.
  const fs::path next = folder_ / "mode.next";
  // Set(0, 500, "PUT") writes "0 500 PUT". The unnamed stream closes at the end of this statement,
  // so the text is complete before the rename.
  std::ofstream(next) << delaySeconds << " " << status << " " << method << "\n";
  fs::rename(next, folder_ / "mode");
}

std::string FaultProxy::Requests() const {
  std::ifstream file(folder_ / "requests");
  std::ostringstream text;
  // Without a file yet the result is empty, and RequestCount gives 0.
  if (file) text << file.rdbuf();
  return text.str();
}

std::size_t FaultProxy::RequestCount() const {
  const std::string lines = Requests();
  // Counts line ends, so a last line still being written does not count.
  return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), '\n'));
}

// Take `count` before triggering the request: with 3, this returns once a fourth line is there.
// The log is read before the clock, so even 0 seconds allows one look.
bool FaultProxy::AwaitRequestsBeyond(std::size_t count, int seconds) const {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (RequestCount() <= count) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // polling the proxy's log
  }
  return true;
}

}  // namespace verdant::testing
