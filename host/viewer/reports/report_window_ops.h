#pragma once
// VerdView's "report windows" operation: a document made in memory shown
// in a new window as an untitled copy.

#include "verd_types.h"

namespace verdant::report_window_ops {

PDDoc OpenDocCopyInWindow(PDDoc doc, const char* title);

}  // namespace verdant::report_window_ops
