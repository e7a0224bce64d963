#pragma once
// Pictures of stamps for menus: the stamp's look fitted into a box of
// pixels on white, made once per stamp name and kept while the process
// runs. A dynamic stamp's picture shows who the user is: when the identity
// changes it is drawn anew, and those who show pictures are told.

#include <cstdint>

#include "verd_icons.h"
#include "verd_types.h"

namespace vidadi {

class CStamp;

/// The picture, or null when the stamp cannot be drawn.
VerdIcon StampPicture(CStamp& stamp);

/// Told (from the notification) once the dynamic stamps' pictures were
/// forgotten because the identity changed; `proc` should show them again.
void AddStampPicturesChangedProc(void (*proc)(void*), void* data);
void RemoveStampPicturesChangedProc(void (*proc)(void*), void* data);

}  // namespace vidadi
