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
  /// True when the user interface reads right to left (from the locale).
  bool (*IsRightToLeft)();
  // ==== end text direction ====

  // ==== attachments ====
  // ==== end attachments ====

  // ==== strings ====
  /// Replaces the characters of text with the string of a key from the
  /// current resource file's strings (strings/en.txt in its folder); a key
  /// without a string leaves the text empty. kErrBadParameter for a null text.
  void (*LoadStringResource)(const char* key, SXText text);
  // ==== end strings ====
};

inline constexpr std::uint32_t kVerdViewUserInterfaceVersion = 0x60000;
