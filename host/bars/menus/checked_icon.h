#pragma once
// The look of a checked menu item that has a picture: the style draws the
// picture where the check mark would be, so the picture's checked form
// carries a frame and a mark of its own.

#include <QIcon>
#include <QImage>

namespace verdant {

/// The picture as a checked item shows it: framed, with a check mark in
/// its lower right corner. The same size as `picture`.
QImage CheckedPicture(const QImage& picture);

/// `icon` with a checked ("On") form of each of its pictures added.
QIcon WithCheckedForm(const QIcon& icon, const QImage& normal);

}  // namespace verdant
