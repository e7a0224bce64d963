#pragma once
// "ZDM Icon Suite", version 2: pictures in dialog items (the layout kind
// "picture"), handed out by the basic suite like the other toolkit suites.

#include <cstddef>
#include <cstdint>

#include "verd_annot_handler_record.h"
#include "verd_toolkit_suites.h"

struct ZDMIconSuite {
  std::size_t size;
  /// Shows the icon scaled into the item (keeping its proportions); null
  /// shows nothing. The host keeps its own copy of the picture.
  /// kErrBadParameter for an item that is no picture.
  void (*SetItemIcon)(ZDMItem item, VerdIcon icon);
};
inline constexpr std::uint32_t kZDMIconSuiteVersion = 2;
