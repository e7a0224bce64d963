#pragma once
// The save dialog of VerdViewUserInterface.SaveFileDialog: its title, the
// name it proposes and the kinds of file it offers, each a caption with
// the file types it stands for. Main thread only.

#include <cstddef>
#include <cstdint>

#include "verd_types.h"

/// One file type of a filter: an extension without the "." (null or "":
/// none) and a four-character type code (0: none). This viewer's files
/// have no type codes: a type with only a code adds nothing to the filter.
struct VerdFileType {
  const char* extension;
  std::uint32_t typeCode;
};

/// What the dialog lists as one kind of file: "caption (*.ext ...)".
struct VerdFileFilter {
  const char* caption;  // UTF-8; null or "": the extensions alone
  const VerdFileType* types;
  std::int32_t typeCount;
};

/// Flags of VerdSaveFileDialogDesc.
inline constexpr std::uint32_t kVerdSaveDialogConfirmReplace = 4;  // ask before replacing a file

struct VerdSaveFileDialogDesc {
  std::size_t size;  // sizeof(VerdSaveFileDialogDesc)
  std::uint32_t flags;
  const char* title;            // UTF-8; null or "": the viewer's own
  const char* initialFileName;  // UTF-8, proposed in the user's home folder; may be null
  const VerdFileFilter* filters;
  std::int32_t filterCount;  // at least one filter with an extension
};
