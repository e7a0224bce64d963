#pragma once
// The pages of user stamp files: a page that paints a form, a page copied
// as a form, the "Compressed" mark, and removing a file.

#include <cstdint>
#include <string>

#include "verd_types.h"

namespace vidadi::stamps {

/// Appends a page whose media box is the form's placed box and whose
/// content paints the form (copied in from another document); answers the
/// page's number. Raises a host error on failure.
std::int32_t AppendFormPage(PDDoc doc, ZilObj form);
/// Appends a page that paints page `sourcePage` of `sourceDoc`.
std::int32_t CopyPageAsForm(PDDoc doc, PDDoc sourceDoc, std::int32_t sourcePage);
void MarkCompressed(PDDoc doc, std::int32_t page);
/// Removes the file from the disk; false when the host could not.
bool RemoveStampFile(const std::string& path);

}  // namespace vidadi::stamps
