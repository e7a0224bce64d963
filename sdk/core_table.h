#pragma once
// "Core": atoms, callbacks, exception frames and table lookup.
//
// All operations run on the main thread. Versions: 0x20000 at the handshake,
// 0x50000 when imported by name.

#include <cstdint>

#include "verd_table.h"

/// Called by the host when an error is raised while this frame is innermost.
/// It must not return: it unwinds to the code that pushed the frame.
using VerdRestoreProc = void (*)(void* data);

/// Told of a plug-in by Core.WalkPlugins; answers false to stop.
using VerdPluginWalkProc = bool (*)(VerdExtension plugin, void* clientData);

struct CoreTable {
  VerdTableHeader header;

  // --- atoms ---
  /// The atom of a name, interning it when new. The name is copied.
  SXAtom (*InternAtom)(const char* name);
  /// The atom of a name that is interned already, or kNullAtom.
  SXAtom (*FindAtom)(const char* name);
  /// The name of an atom, owned by the host until the process ends; raises
  /// kErrBadParameter for an atom that was never interned.
  const char* (*AtomText)(SXAtom atom);

  // --- tables ---
  /// The table of that name at that version, or null when the host has none.
  /// A table answers every version from its first up to the one it reports.
  const VerdTableHeader* (*ImportTable)(SXAtom name, std::uint32_t version);

  // --- callbacks ---
  /// Wraps a procedure with the extension that owns it. The handle lives
  /// until the process ends.
  VerdCallback (*WrapCallback)(VerdExtension extension, VerdProc proc);
  /// The procedure of a wrapped callback (null for a null handle).
  VerdProc (*CallbackProc)(VerdCallback callback);

  // --- exception frames and errors ---
  /// Opens a frame. The caller pops it exactly once, also when it unwinds.
  void (*PushExceptionFrame)(void* data, VerdRestoreProc restore);
  /// Closes the innermost frame.
  void (*PopExceptionFrame)();
  /// Raises a host error: records the code and calls the innermost frame's
  /// restore procedure. Never returns.
  void (*RaiseError)(std::int32_t code);
  /// The code of the error being handled (0 when none was raised).
  std::int32_t (*CurrentErrorCode)();
  /// Why the error being handled was raised (which file, which object), in
  /// UTF-8; "" when none was given. Owned by the host and valid until the
  /// next error is raised.
  const char* (*CurrentErrorDetail)();

  // --- loaded plug-ins ---
  /// Calls proc for each plug-in the host knows (with `onlyLoaded`, each
  /// that is loaded now), in the order they were loaded, until it answers
  /// false.
  void (*WalkPlugins)(VerdPluginWalkProc proc, void* clientData, bool onlyLoaded);
  /// The name the plug-in registered itself under, as an atom (the null
  /// atom before it registered).
  SXAtom (*PluginNameAtom)(VerdExtension plugin);

  /// Raises a host error as RaiseError does, with why it was raised (which
  /// key, which object; UTF-8, copied), which CurrentErrorDetail answers and
  /// the host's alert shows. A null or empty detail: the code's meaning, as
  /// RaiseError gives. Never returns.
  void (*RaiseErrorWithDetail)(std::int32_t code, const char* detail);
};

inline constexpr std::uint32_t kCoreHandshakeVersion = 0x20000;
inline constexpr std::uint32_t kCoreVersion = 0x50000;
