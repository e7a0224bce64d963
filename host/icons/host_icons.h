#pragma once
// The viewer's icons: pictures by state, made from plug-ins' streams or
// from files (kept until the process ends) or from the viewer's own
// pictures. Pictures decode without a window; Qt icons for menus and
// buttons need the application.

#include <QIcon>
#include <QImage>

#include <cstddef>
#include <cstdint>
#include <string>

#include "verd_icons.h"

namespace verdant {

/// VerdView.NewIconFromStreams, NewIconFromFile, LoadImageResource and
/// IconSize (see verd_view_table.h).
VerdIcon NewIconFromStreams(std::int32_t kind, const VerdIconStream* streams, std::int32_t count);
VerdIcon NewIconFromFile(const char* path);
void* LoadImageResource(const char* name, std::size_t* outSize);
void IconSize(VerdIcon icon, std::int32_t* outWidth, std::int32_t* outHeight);

/// Keeps a picture as an icon of one state (offscreen images give them);
/// it lives until ReleaseHostIcon.
VerdIcon MakeHostIcon(QImage image);
/// Frees an icon; unknown handles are ignored.
void ReleaseHostIcon(VerdIcon icon);
/// The normal picture of a live icon; kErrBadParameter, saying `what`,
/// otherwise.
const QImage& HostIconImage(VerdIcon icon, const char* what);

/// True while the handle names an icon that was made and not released.
bool IsLiveIcon(VerdIcon icon);

/// The picture of a state (the normal one where the icon has none of its
/// own); kErrBadParameter for a handle that is no icon.
QImage IconImage(VerdIcon icon, VerdIconState state);
/// The icon as Qt draws it, every state it has. On a dark palette its dark
/// grey ink is drawn in the palette's text colour (needs the application).
QIcon IconOf(VerdIcon icon);

/// The file that stands for an image name in a resource folder's
/// images/images.txt ("NAME = FILE", FILE beside the list or "theme:PATH"
/// in the installed icon theme); empty when the list has no such name.
std::string ImageFileFor(const std::string& folder, const std::string& name);

}  // namespace verdant
