#pragma once
// VerdViewUserInterface's "user interface fonts".

#include <cstddef>
#include <cstdint>

namespace verdant {

void GetUIFont(std::int32_t script, std::int32_t fontClass, char* outName, std::size_t capacity,
               double* outSize);

}  // namespace verdant
