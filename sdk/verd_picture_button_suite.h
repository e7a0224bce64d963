#pragma once
// A suite of the basic suite (verd_toolkit_suites.h) for property buttons
// (verd_view_suites.h) that show a picture larger than a tool icon, such as
// a stamp's.

#include <cstddef>
#include <cstdint>

#include "verd_view_suites.h"

/// "VX Picture Button Suite", version 1.
struct VXPictureButtonSuite {
  std::size_t size;
  /// The property button shows its icon at the icon's own size;
  /// kErrBadParameter for a view that is no property button.
  void (*ShowWholeIcon)(VXView button);
};
inline constexpr std::uint32_t kVXPictureButtonSuiteVersion = 1;
