#pragma once
// VerdView's "document windows" operations: a file opened in a window (or
// the window that shows it brought forward), a document's window brought
// to the front or closed.

#include "verd_types.h"

namespace verdant::doc_window_ops {

VXDoc OpenDocInWindow(const char* path);
void BringDocToFront(VXDoc doc);
bool CloseDocWindow(VXDoc doc);

}  // namespace verdant::doc_window_ops
