#pragma once
// What a document's encryption settings allow, as PDModel answers it.

#include <cstdint>

#include "pdmodel_table.h"

namespace verdant::pdmodel {

std::int32_t CheckDocPermission(PDDoc doc, std::int32_t object, std::int32_t operation,
                                std::int32_t reserved);

}  // namespace verdant::pdmodel
