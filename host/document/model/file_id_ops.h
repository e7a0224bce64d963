#pragma once
// PDModel.GetFileID and SetFileID: the two parts of a document's file
// identifier; SecurityHandlerName: how the document is encrypted.

#include <cstdint>

#include "verd_types.h"

namespace verdant::pdmodel {

std::int32_t GetFileID(PDDoc doc, std::int32_t element, void* buffer, std::int32_t size);
void SetFileID(PDDoc doc, const void* permanent, std::int32_t permanentLength, const void* instance,
               std::int32_t instanceLength);
SXAtom SecurityHandlerName(PDDoc doc);

}  // namespace verdant::pdmodel
