#pragma once
// Points and quads stored in low-level number arrays (x1 y1 x2 y2 ...).

#include <cstdint>
#include <vector>

#include "verd_geometry.h"
#include "verd_types.h"

namespace vidadi {

/// Element i as a number. Other programs write strings, names or nothing
/// where numbers belong: what is no number reads as 0.
Fixed FixedNumberAt(ZilObj array, std::int32_t index);
/// Elements i and i + 1.
void ReadFixedPointFromArray(ZilObj array, std::int32_t index, FixedPoint& point);
/// Elements i to i + 7, as x1, y1 .. x4, y4.
void ReadFixedQuadFromArray(ZilObj array, std::int32_t index, FixedQuad& quad);
/// Appends the quads of `dict`'s "QuadPoints" to `quads`, one for each whole group of eight
/// numbers in order; an incomplete last group is left out, so nothing past the end is read.
/// Nothing is appended when the entry is missing or no array. A group the host cannot read as
/// numbers raises its error there, the quads before it already appended: the caller catches it
/// and keeps them (another program's file may hold anything in the entry).
void ReadQuadPoints(ZilObj dict, std::vector<FixedQuad>& quads);
/// The quads of `dict`'s "QuadPoints" up to the first group that does not
/// read as numbers; the error of that group is dropped (another program's
/// file may hold anything there, and the quads before it are what it meant).
std::vector<FixedQuad> QuadPointsOf(ZilObj dict);
/// Writes x at i and y at i + 1 as numbers of the array's document.
void WriteFixedPointToArray(ZilObj array, std::int32_t index, const FixedPoint& point);

}  // namespace vidadi
