#pragma once
// VerdView.OpenDocAtPath and VerdView.CloseDocument: documents that plug-ins
// open as the user would, in a window when there are windows.

#include "verd_types.h"

namespace verdant::doc_open_ops {

PDDoc OpenDocAtPath(const char* path);
bool CloseDocument(PDDoc doc);

}  // namespace verdant::doc_open_ops
