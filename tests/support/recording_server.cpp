/*
 * Starts a Python HTTP server as a child process and reads back the requests it has saved. Start
 * gives the script a free loopback port and a fresh folder, then waits for the port. The folder is
 * where both sides meet: Request and RequestCount look there for request-1.bin, request-2.bin and
 * so on.
 */
#include "tests/support/recording_server.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "tests/support/loopback_port.h"
#include "tests/support/peer_process.h"

extern char** environ;

namespace verdant::testing {

namespace fs = std::filesystem;

namespace {
constexpr const char* kPython = "/usr/bin/python3";
constexpr int kStartTimeoutMs = 10000;
}  // namespace

std::unique_ptr<RecordingServer> RecordingServer::Start(std::string& why) {
  if (::access(kPython, X_OK) != 0) {
    why = "python3 is not installed (package python3)";
    return nullptr;
  }
  std::string pattern = (fs::temp_directory_path() / "vidadi-recording-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    why = "cannot make a folder for the recording server: " + std::string(std::strerror(errno));
    return nullptr;
  }
  const int port = FreeLoopbackPort();
  if (port == 0) {
    why = "no free loopback port for the recording server";
    return nullptr;
  }
  const std::string script = VIDADI_SOURCE_DIR "/tests/support/recording_server.py";
  const std::string portText = std::to_string(port);
  // The empty path and the two -1 mean no redirection: the child writes to the test program's own
  // output.
  const pid_t pid =
      StartPeerProcess(kPython, {"python3", script, portText, pattern}, "", -1, -1, why);
  if (pid < 0) return nullptr;
  // Built before the wait, so a timeout also stops the child and removes the folder.
  std::unique_ptr<RecordingServer> server(new RecordingServer(pattern, port, pid));
  if (!WaitForLoopbackPort(port, kStartTimeoutMs)) {
    why = "the recording server did not come up on port " + portText;
    return nullptr;
  }
  return server;
}

RecordingServer::~RecordingServer() {
  // Waits for the child to end, so the folder is removed after its last write.
  StopPeerProcess(pid_);
  std::error_code ignored;  // a folder left behind only wastes space
  fs::remove_all(folder_, ignored);
}

std::string RecordingServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::string RecordingServer::Request(int number) const {
  std::ifstream file(folder_ / ("request-" + std::to_string(number) + ".bin"), std::ios::binary);
  std::ostringstream bytes;
  if (file) bytes << file.rdbuf();
  return bytes.str();
}

int RecordingServer::RequestCount() const {
  // Counts up to the first missing number: with files 1 and 2 present the answer is 2.
  int count = 0;
  while (fs::exists(folder_ / ("request-" + std::to_string(count + 1) + ".bin"))) ++count;
  return count;
}

}  // namespace verdant::testing
