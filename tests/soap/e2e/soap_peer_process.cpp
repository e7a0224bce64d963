/*
 * Starts the Python SOAP service as a child process and learns its port from the "ready N" line it
 * prints to a pipe. The constructor gives up at the first step that fails, leaving port_ at 0 and
 * the reason in why_. The destructor stops the process through the pid kept in pid_.
 */
#include "tests/soap/e2e/soap_peer_process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "tests/support/peer_process.h"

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
  pid_ =
      verdant::testing::StartPeerProcess(kPython, {kPython, kPeer, "0"}, "", out[1], out[0], why_);
  // With this copy of the write end open, fgets below would see no end of file if the peer died
  // silently.
  close(out[1]);
  if (pid_ < 0) {
    close(out[0]);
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

SoapPeer::~SoapPeer() { verdant::testing::StopPeerProcess(pid_); }

std::string SoapPeer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

}  // namespace verdant::e2e
