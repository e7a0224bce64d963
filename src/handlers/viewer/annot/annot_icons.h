#pragma once
// Icons of the handlers, by file name or by image resource.

#include <cstdint>

#include "verd_annot_handler_record.h"

namespace vidadi {

/// A host icon of an image file among the plug-in's icons, kept for the
/// process; null when the host cannot make one.
VerdIcon CachedIconNamed(const char* name);
/// A host icon of a numbered image resource; null when there is none.
VerdIcon IconFromResource(std::int16_t id);

}  // namespace vidadi
