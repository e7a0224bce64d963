#pragma once
// "VerdViewBramble": dialog toolkit suites. Version 0x50000.
//
// Operations run on the main thread. Ones that fail raise a host error.

#include <cstddef>
#include <cstdint>

#include "verd_table.h"
#include "verd_toolkit_suites.h"

struct VerdViewBrambleTable {
  VerdTableHeader header;

  // Operations are added as features call on them.

  /// The suite that acquires the others (verd_toolkit_suites.h); lives for
  /// the process.
  const VerdBasicSuite* (*GetBasicSuite)();
  /// The calling plug-in as the toolkits know it: layouts are read from the
  /// resource file current when a dialog is made.
  VerdPluginRef (*GetPluginRef)();
};

inline constexpr std::uint32_t kVerdViewBrambleVersion = 0x50000;
