#pragma once
// VerdView.OpenDocAtPath and VerdView.CloseDocument: documents that plug-ins
// open as the user would, in a window when there are windows.

#include <string>

#include "verd_types.h"

namespace verdant::doc_open_ops {

PDDoc OpenDocAtPath(const char* path);
/// The document open from this file (in a window, or opened for a plug-in
/// without one), or null; paths are compared as the files they name.
PDDoc FindOpenDocAtPath(const std::string& path);
bool CloseDocument(PDDoc doc);

}  // namespace verdant::doc_open_ops
