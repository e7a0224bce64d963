#pragma once
// For the fuzz targets of parsers that build the plug-in's values (texts, aggregates, streams):
// they run on the real host started in-process, as the unit tests do, once per fuzzing process.

#include <cstdlib>
#include <string>

#include "core/host/host_tables.h"
#include "tests/support/live_host.h"

/// Starts the host before the first input. libFuzzer ends its run with exit(), after the main
/// thread's thread-locals are gone, where the plug-in's unload (a static's destructor) would
/// still use them: the fuzzing program leaves without unloading. The replay unloads the plug-in
/// before it returns (VidadiFuzzShutDown).
extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  verdant::testing::LiveHost();
#ifdef VIDADI_FUZZING
  std::atexit([] { std::_Exit(0); });
#endif
  return 0;
}

/// Called by the replay once every input ran.
extern "C" void VidadiFuzzShutDown() { verdant::testing::LiveHost().ShutDown(); }

namespace vidadi::fuzzing {

/// What a host stream gives until its end; the stream stays open.
inline std::string ReadWholeStream(SXStream stream) {
  std::string bytes;
  char block[4096];
  for (;;) {
    const std::size_t n = gHost.support->ReadFile(block, 1, sizeof block, stream);
    if (n == 0) return bytes;
    bytes.append(block, n);
  }
}

}  // namespace vidadi::fuzzing
