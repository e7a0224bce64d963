#pragma once
// VerdViewUserInterface's "comments files" operations: File > Import
// Comments and Export Comments of the window that shows a document, as if
// the user had chosen them there.

#include "verd_types.h"

namespace verdant::comment_file_ops {

void ImportCommentsCommand(VXDoc doc);
void ExportCommentsCommand(VXDoc doc);

}  // namespace verdant::comment_file_ops
