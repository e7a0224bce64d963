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

  /// Shows the icon before the text of a list, pop-up or two-level list
  /// entry, at its own size (the host keeps a copy); null shows none.
  void (*SetEntryIcon)(ZDMEntry entry, VerdIcon icon);
  /// Shows a picture of a black line before the entry's text: `width` in
  /// points, solid without dash lengths, else dashed with `count` lengths
  /// in points.
  void (*SetEntryLine)(ZDMEntry entry, double width, const double* dashes, std::int32_t count);
};
inline constexpr std::uint32_t kZDMIconSuiteVersion = 2;
