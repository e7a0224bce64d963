#pragma once
// The property bar's "keep tool selected" box reads and sets the active comment tool through
// these; the start-up registers them with the bar.

#include <optional>

namespace vidadi {

/// Whether the active tool stays selected after each new comment; nothing when the active tool
/// is no comment tool.
std::optional<bool> IsActiveToolSticky();
/// Sets it on the active comment tool (only when it changes); nothing without one.
void SetActiveToolSticky(bool sticky);

}  // namespace vidadi
