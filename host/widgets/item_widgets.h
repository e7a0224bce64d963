#pragma once
// The widget of each item kind, as both layout readers make it: the files
// of a resource folder (dialog_layout.h) and layout text (scriptlayout/).

#include <QString>

#include "host/widgets/toolkit_item.h"

class QWidget;

namespace verdant::widgets {

/// A new widget of the kind in `parent`, showing `text` where the kind has
/// one; `secret` hides what is typed into an edit.
QWidget* NewItemWidget(ItemKind kind, const QString& text, bool secret, QWidget* parent);

}  // namespace verdant::widgets
