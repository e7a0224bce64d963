#pragma once
// Menu items that show a picture under their title (the stamps of the
// Stamps menu): an item whose icon is wider than an icon and not square
// (as icons are) is drawn so.

#include <QImage>
#include <QString>

class QAction;
class QMenu;

namespace verdant {

/// Pictures wider than this (pixels) are shown under the title.
inline constexpr int kPictureItemMinWidth = 40;

/// A new action of the menu that draws the title and, under it, the
/// picture; clicking it triggers the action and closes the menus.
QAction* NewPictureAction(QMenu& menu, const QString& title, const QImage& picture);

}  // namespace verdant
