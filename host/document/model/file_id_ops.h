#pragma once
// PDModel.GetFileID: the two parts of a document's file identifier.

#include <cstdint>

#include "verd_types.h"

namespace verdant::pdmodel {

std::int32_t GetFileID(PDDoc doc, std::int32_t element, void* buffer, std::int32_t size);

}  // namespace verdant::pdmodel
