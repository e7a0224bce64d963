#pragma once
// Host icons made from the plug-in's images: up to three states (normal,
// disabled, highlighted), and a cache by image name that lives until the
// process ends (the host keeps icons as long).

#include "verd_icons.h"

namespace vidadi {

/// An icon of the images of those names (empty or null names are left
/// out); the first image that opens is the normal state, the next ones the
/// disabled and highlighted states, and a ".bundle" image stands for all.
/// Null when none opens or the host makes no icon of them.
VerdIcon MakeStateIcon(const char* normal, const char* disabled, const char* highlighted);

/// The icon of an image name: with a state letter before the extension
/// ("..._N.png"), its N, D and H images; otherwise that image alone. Asked
/// once per name; a name that gave no icon answers null from then on, and a
/// name longer than 255 bytes is refused with null.
VerdIcon GetCachedIcon(const char* name);

}  // namespace vidadi
