#pragma once
// Where a Stamp comment finds a picture that its document does not keep
// yet. The stamp catalogue sits above the comment types, so the start-up
// sequence sets it here and takes it away at shutdown.

#include <cstdint>

#include "verd_types.h"

namespace vidadi {

struct TextString;

/// The form for the stamp `name` drawn at `rotation` in `doc`, or the null
/// object. Called on the main thread; it must not raise.
using StampPictureSource = ZilObj (*)(PDDoc doc, const TextString* name, std::int32_t rotation);

/// Sets the source; null leaves stamps with the pictures they hold.
void SetStampPictureSource(StampPictureSource source);
/// The source's picture, or the null object while there is no source.
ZilObj FindStampPicture(PDDoc doc, const TextString* name, std::int32_t rotation);

}  // namespace vidadi
