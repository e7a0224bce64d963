/*
 * Keeps the dump switch apart from the state of a running dump, which StWireDump sets for a scope
 * and DumpWire itself does not check.
 */
#include "net/http/wire_dump.h"

#include <string>

#include "core/host/host_tables.h"
#include "net/http/http_request.h"

namespace vidadi {

namespace {
bool gDumpActive = false;
}  // namespace

bool& WireDumpFlag() {
  static bool flag = false;
  return flag;
}

bool WireDumpActive() { return gDumpActive; }

// Saving the former state lets scopes nest: an inner one made with false silences the dump until
// it ends.
StWireDump::StWireDump(bool active) : previous_(gDumpActive) { gDumpActive = active; }
StWireDump::~StWireDump() { gDumpActive = previous_; }

void DumpWire(const char* bytes, std::size_t length) {
  if (!IsPresent(gHost.qshft) || length == 0) return;
  const std::string text(bytes, length);  // NUL-terminated copy
  gHost.qshft->ConsolePrint(text.c_str());
}

}  // namespace vidadi
