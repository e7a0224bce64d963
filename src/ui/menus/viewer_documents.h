#pragma once
// The viewer documents that commands work on, and how commands report a
// failure.

#include <cstdint>

#include "verd_types.h"

namespace vidadi {

/// The document (the front one when null) when it has a document-model
/// document, is not closing and has a page view; else null. Commands on
/// the front document start with it.
VXDoc GetUsableDoc(VXDoc doc);

/// Whether the document is shown inside another application (a web
/// browser). This viewer shows each document in a window of its own.
bool IsDocExternal(VXDoc doc);

/// Shows the host's message for an error code over the document (the
/// front window when null). Codes whose top four bits are 3 (cancelled)
/// show nothing. Never raises.
void ReportErrorCode(VXDoc doc, std::int32_t code);

}  // namespace vidadi
