#pragma once
// "QSHFT": the script engine. Version 0x100.
//
// Operations run on the main thread. Ones that fail raise a host error.

#include <cstddef>
#include <cstdint>

#include "verd_table.h"

VERD_DECLARE_HANDLE(QSHFTContext);  // a script engine context
VERD_DECLARE_HANDLE(QSHFTObject);   // a script object

/// Loads the string of a key into a host text; false when there is none.
using QSHFTStringProc = bool (*)(const char* key, SXText text, void* clientData);
/// Runs when the engine starts, with its context.
using QSHFTEngineHook = bool (*)(QSHFTContext context, void* clientData);
/// Runs when an object of the hook's class is made or goes away.
using QSHFTObjectHook = void (*)(QSHFTContext context, QSHFTObject object, void* clientData);

struct QSHFTTable {
  VerdTableHeader header;

  // ==== registrations ====
  /// Registers a provider of strings that scripts ask for by key under a
  /// table name (name copied). A second provider for a name replaces it.
  void (*RegisterStringTable)(const char* tableName, QSHFTStringProc provider, void* clientData);
  /// Adds a hook run once when the engine starts.
  void (*AddEngineInitHook)(QSHFTEngineHook hook, void* clientData, void* reserved);
  /// Adds hooks run when an object of a class (name copied) is made and
  /// when it goes away.
  void (*AddObjectInitHook)(QSHFTObjectHook hook, const char* className, void* clientData);
  void (*AddObjectExitHook)(QSHFTObjectHook hook, const char* className, void* clientData);
  // ==== end registrations ====
};

inline constexpr std::uint32_t kQSHFTVersion = 0x100;
