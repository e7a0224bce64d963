#pragma once
// "VerdViewUserInterface": view suites, panels, items and deferred calls. Version 0x60000.
//
// Operations run on the main thread. Ones that fail raise a host error.

#include <cstddef>
#include <cstdint>

#include "verd_notifications.h"
#include "verd_table.h"

struct VerdViewUserInterfaceTable {
  VerdTableHeader header;

  // ==== deferred calls ====
  /// Runs proc(clientData) once, later, from the event loop.
  void (*PostDeferredCall)(VerdDeferredProc proc, void* clientData);
  // ==== end deferred calls ====

  // ==== text direction ====
  // ==== end text direction ====

  // ==== attachments ====
  // ==== end attachments ====
};

inline constexpr std::uint32_t kVerdViewUserInterfaceVersion = 0x60000;
