#pragma once
// The icons that note, sound and file-attachment comments show on the page:
// each a short content stream drawn in its own box, with placeholders for
// the colours that the catalogue fills in.
//
// Placeholders: "$fill" paints with the comment's colour, "$stroke" outlines
// in the contrast colour, "$fillStroke" fills details in the contrast colour
// and "$strokeFill" outlines in the comment's colour.

#include <cstdint>
#include <span>

#include "string_ids.h"

namespace vidadi {

/// Annotation kinds that offer an icon (bits of a kind mask).
inline constexpr std::uint32_t kIconKindNote = 1;
inline constexpr std::uint32_t kIconKindSound = 2;
inline constexpr std::uint32_t kIconKindAttachment = 4;

/// Font-set bit of the "Helv" standard font resource.
inline constexpr std::uint32_t kIconFontHelv = 0x10;

struct BuiltInIcon {
  const char* name;  // also the annotation's "Name" value
  StringId displayName;
  int width;  // of the icon's box, in points
  int height;
  std::uint32_t kindMask;
  std::uint32_t fontSet;
  const char* content;  // ends with one blank
};

/// The built-in icons, in the order the catalogue loads them.
std::span<const BuiltInIcon> BuiltInIcons();

}  // namespace vidadi
