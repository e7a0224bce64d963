#pragma once
// Icons of the handlers, by file name or by image resource.

#include <cstdint>

#include "verd_annot_handler_record.h"

namespace vidadi {

/// The host icon of one of the plug-in's image names, kept for the
/// process; null when the image has no picture.
VerdIcon CachedIconNamed(const char* name);
/// A host icon of a numbered image resource; null when there is none.
VerdIcon IconFromResource(std::int16_t id);

}  // namespace vidadi
