#pragma once
// The system clipboard's picture, as the Macintosh table serves it.

#include <cstddef>
#include <cstdint>

namespace verdant::desktop {

bool ClipboardPictureSize(std::int32_t* width, std::int32_t* height);
bool CopyClipboardPicture(void* pixels, std::size_t rowBytes, std::int32_t width,
                          std::int32_t height);

}  // namespace verdant::desktop
