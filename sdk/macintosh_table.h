#pragma once
// "Macintosh": desktop services: clipboard, sound and the like. Version 0x20002.
//
// Operations run on the main thread. Ones that fail raise a host error.

#include <cstddef>
#include <cstdint>

#include "verd_table.h"

struct MacintoshTable {
  VerdTableHeader header;

  // Operations are added as features call on them.

  // ==== clipboard pictures ====
  /// The size in pixels of the picture on the system clipboard; false, with
  /// the sizes untouched, when it holds none (or there is no desktop).
  bool (*ClipboardPictureSize)(std::int32_t* width, std::int32_t* height);
  /// Copies that picture into `pixels`: `height` rows `rowBytes` apart, each
  /// `width` pixels of four bytes alpha, red, green, blue. False when the
  /// clipboard no longer holds a picture of that size; kErrBadParameter for
  /// a null buffer or rows too short.
  bool (*CopyClipboardPicture)(void* pixels, std::size_t rowBytes, std::int32_t width,
                               std::int32_t height);
  // ==== end clipboard pictures ====
};

inline constexpr std::uint32_t kMacintoshVersion = 0x20002;
