#pragma once
// Progress and cancel procedures that long host operations are handed.
//
// All of them are called on the main thread, during the operation that was
// handed them, with the client data given beside them.

#include <cstdint>

#include "verd_types.h"

/// A progress monitor: the operation begins it, sets its duration (in steps
/// of its own choice), moves its value along and ends it once, also when it
/// fails. Any procedure may be null.
struct VerdProgressMonitor {
  std::uint32_t size;  // sizeof(VerdProgressMonitor)
  void (*BeginOperation)(void* clientData);
  void (*EndOperation)(void* clientData);
  void (*SetDuration)(std::int32_t duration, void* clientData);
  void (*SetCurrentValue)(std::int32_t value, void* clientData);
  /// The text stays the caller's.
  void (*SetText)(SXText text, void* clientData);
};

/// True asks the operation to stop; once it said so, it keeps saying so.
using VerdCancelProc = bool (*)(void* clientData);

/// Tells the user of a problem that does not stop the operation by itself:
/// severity 0 a note, 1 a warning, 2 an error; `error` the host error code
/// (0 for none); the message stays the caller's.
using VerdReportProc = void (*)(std::int32_t severity, std::int32_t error, SXText message,
                                void* clientData);
