#pragma once
// The import-replace-register step: every host table beyond the core ones,
// the quit notification, and the viewer selectors the plug-in replaces.

#include <cstdint>
#include <span>

#include "verd_types.h"

namespace vidadi {

/// A viewer selector that a feature replaces with a plain procedure, which
/// calls through with VerdSupport.CallReplaced.
struct SelectorReplacement {
  std::uint32_t selector;
  VerdProc proc;
};

/// Imports the tables in their fixed order; false at the first required one
/// that is missing (later steps do not run).
bool ImportReplaceAndRegister(std::span<const SelectorReplacement> viewerReplacements);

/// Fetches "VerdView" at 0x80000 and makes the replacements, in order; does
/// nothing when the host has no such table.
void ImportNewerViewerTable(std::span<const SelectorReplacement> viewerReplacements);

}  // namespace vidadi
