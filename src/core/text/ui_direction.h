#pragma once
// The reading direction of the user interface.

namespace vidadi {

/// True when the interface reads right to left (asked once; false when the
/// host cannot tell). Dialog and preview layouts are mirrored then.
bool IsRightToLeftUI();

}  // namespace vidadi
