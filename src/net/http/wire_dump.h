#pragma once
// Echoing HTTP traffic on the script console while the wire dump switch is
// on. Only synchronous requests echo, and only while they are being sent
// and read. Main thread.

#include <cstddef>

namespace vidadi {

/// Dump active: a synchronous request is being sent and read with the
/// switch on.
bool WireDumpActive();

/// Marks the dump active (when `active`) for its lifetime.
class StWireDump {
 public:
  explicit StWireDump(bool active);
  ~StWireDump();
  StWireDump(const StWireDump&) = delete;
  StWireDump& operator=(const StWireDump&) = delete;

 private:
  bool previous_;
};

/// Prints `length` bytes on the script console (QSHFT.ConsolePrint).
void DumpWire(const char* bytes, std::size_t length);

}  // namespace vidadi
