#pragma once
// The picture on the system clipboard, for comments made from it: whether
// there is one, its size, and its pixels as a stream of rows of four bytes
// a pixel (alpha, red, green, blue; alpha always opaque). Nothing is
// raised: no picture answers false, -1 or null.

#include <cstdint>

#include "verd_types.h"

namespace vidadi {

bool ClipboardHasPicture();
/// Both -1 when there is no picture.
void ClipboardPictureSize(std::int32_t& width, std::int32_t& height);
/// A read stream (the caller closes it) of the picture's rows, with its
/// size; null, the sizes untouched, when there is no picture or no memory.
SXStream ClipboardPictureStream(std::int32_t& width, std::int32_t& height);

/// Where a picture stream is: rows of `width` pixels `rowBytes` apart.
struct PictureStreamState {
  unsigned char* pixels;  // host memory, freed with the stream
  unsigned char* next;    // the next byte to deliver
  std::size_t rowBytes;
  std::size_t leftInRow;
  std::int32_t width;
  std::int32_t rowsLeft;  // after the current one
};

/// A stream's read procedure: up to `count` bytes of the current row.
std::int32_t PictureStreamRead(void* buffer, std::int32_t count, void* state);
void PictureStreamClose(void* state);

}  // namespace vidadi
