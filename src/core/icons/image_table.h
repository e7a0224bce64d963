#pragma once
// The names of the images among the plug-in's resources and their numbers
// (1 up, in table order). Names read prefix, subject, size, state letter
// (N, D or H) and extension: "A_NoteToolDyn_Sm_N.bundle". A ".bundle"
// image carries every state in one picture.

#include <cstdint>
#include <span>

namespace vidadi {

struct ImageRow {
  const char* name;
  std::int16_t number;
};

std::span<const ImageRow> ImageRows();
/// The number of the image of that name; 0 for a name not in the table.
std::int16_t ImageIdOfName(const char* name);
/// The name of an image number; null outside the table.
const char* ImageNameOfId(std::int16_t number);

}  // namespace vidadi
