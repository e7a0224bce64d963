#pragma once
// The host's 16.16 number text and matrix products, as VerdSupport serves
// them (contracts in verd_support_table.h).

#include <cstddef>
#include <cstdint>

#include "verd_geometry.h"

namespace verdant {

std::size_t FixedToText(Fixed value, char* buffer, std::size_t size, std::int32_t digits);
void ConcatFixedMatrix(FixedMatrix* out, const FixedMatrix* first, const FixedMatrix* second);
void TransformFixedRect(const FixedMatrix* matrix, const FixedRect* rect, FixedRect* out);

}  // namespace verdant
