#pragma once
// Host pictures that plug-ins hold as VerdIcon handles: made from images
// (the offscreen images give them), drawn by ports, freed by their owner.

#include <QImage>

#include "verd_annot_handler_record.h"

namespace verdant {

/// Keeps an image and answers its handle; it lives until ReleaseIcon.
VerdIcon MakeHostIcon(QImage image);
/// The image of a live handle; kErrBadParameter, saying `what`, otherwise.
const QImage& HostIconImage(VerdIcon icon, const char* what);
/// Frees a handle; unknown ones are ignored.
void ReleaseHostIcon(VerdIcon icon);

}  // namespace verdant
