#pragma once
// The resource file a script dialog uses: its monitor may name another
// plug-in (`resourceContext`), whose resource file then serves the
// dialog's pictures and texts instead of the plug-in's own.

#include <cstdint>

#include "qshft_table.h"

namespace vidadi {

/// The resource file of the loaded plug-in whose registered name the
/// monitor's `resourceContext` text gives; 0 when the member is no text,
/// no plug-in has that name or the host cannot say (which is written to
/// the console).
std::int16_t FindExtensionResourceContext(QSHFTObject monitor);

}  // namespace vidadi
