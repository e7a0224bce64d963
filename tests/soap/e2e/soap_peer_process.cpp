#include "soap_peer_process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

extern char** environ;

namespace verdant::e2e {

namespace {
constexpr const char* kPython = "/usr/bin/python3";
constexpr const char* kPeer = VIDADI_SOURCE_DIR "/tests/soap/peer/soap_peer.py";
}  // namespace

SoapPeer::SoapPeer() {
  if (std::system((std::string(kPython) + " -c 'import spyne' 2>/dev/null").c_str()) != 0) {
    why_ = "python3-spyne is not installed (packages.txt): the SOAP peer cannot start";
    return;
  }
  int out[2];
  if (pipe(out) != 0) {
    why_ = "no pipe for the SOAP peer";
    return;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  char* const argv[] = {const_cast<char*>(kPython), const_cast<char*>(kPeer),
                        const_cast<char*>("0"), nullptr};
  const int spawned = posix_spawn(&pid_, kPython, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (spawned != 0) {
    why_ = "the SOAP peer did not start";
    close(out[0]);
    pid_ = -1;
    return;
  }
  FILE* lines = fdopen(out[0], "r");
  char line[128] = {};
  int port = 0;
  if (lines != nullptr && std::fgets(line, sizeof line, lines) != nullptr &&
      std::sscanf(line, "ready %d", &port) == 1)
    port_ = port;
  else
    why_ = "the SOAP peer did not say it was ready";
  if (lines != nullptr) std::fclose(lines);
}

SoapPeer::~SoapPeer() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  int status = 0;
  waitpid(pid_, &status, 0);
}

std::string SoapPeer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

}  // namespace verdant::e2e
